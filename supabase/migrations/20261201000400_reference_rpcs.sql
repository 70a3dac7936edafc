-- Reference lists of years, colleges and departments, the hall-ticket check and the
-- missing-number report. The lists name only what has published results, in a fixed
-- order (years ascending, colleges by name, departments by branch code); the key order of
-- the objects is that order, so they are built as json, not jsonb.

CREATE OR REPLACE FUNCTION public.fetch_enrollment_years() RETURNS json
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
    SELECT coalesce(json_agg(y.enrollment_year::text ORDER BY y.enrollment_year), '[]'::json)
    FROM (SELECT DISTINCT enrollment_year FROM public.group_stats WHERE scope = 0) y
$$;

CREATE OR REPLACE FUNCTION public.fetch_yc() RETURNS json
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
    WITH pairs AS (
        SELECT DISTINCT g.enrollment_year, c.name
        FROM public.group_stats g
        JOIN public.colleges c ON c.code = g.college_code
        WHERE g.scope = 0
    ), per_year AS (
        SELECT enrollment_year, json_agg(name ORDER BY name) AS colleges
        FROM pairs GROUP BY enrollment_year
    )
    SELECT coalesce(json_object_agg(enrollment_year::text, colleges ORDER BY enrollment_year),
                    '{}'::json)
    FROM per_year
$$;

CREATE OR REPLACE FUNCTION public.fetch_yd() RETURNS json
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
    WITH pairs AS (
        SELECT DISTINCT g.enrollment_year, d.branch_code, d.short_name
        FROM public.group_stats g
        JOIN public.departments d ON d.branch_code = g.branch_code
        WHERE g.scope = 0
    ), per_year AS (
        SELECT enrollment_year, json_agg(short_name ORDER BY branch_code) AS departments
        FROM pairs GROUP BY enrollment_year
    )
    SELECT coalesce(json_object_agg(enrollment_year::text, departments ORDER BY enrollment_year),
                    '{}'::json)
    FROM per_year
$$;

-- year → college → department → hall ticket prefix (college code, two-digit year, branch).
CREATE OR REPLACE FUNCTION public.fetch_ycd() RETURNS json
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
    WITH groups AS (
        SELECT g.enrollment_year, c.name AS college, d.short_name AS department, d.branch_code,
               c.code || lpad((g.enrollment_year % 100)::text, 2, '0') || d.branch_code AS prefix
        FROM public.group_stats g
        JOIN public.colleges c ON c.code = g.college_code
        JOIN public.departments d ON d.branch_code = g.branch_code
        WHERE g.scope = 0
    ), per_college AS (
        SELECT enrollment_year, college,
               json_object_agg(department, prefix ORDER BY branch_code) AS departments
        FROM groups GROUP BY enrollment_year, college
    ), per_year AS (
        SELECT enrollment_year, json_object_agg(college, departments ORDER BY college) AS colleges
        FROM per_college GROUP BY enrollment_year
    )
    SELECT coalesce(json_object_agg(enrollment_year::text, colleges ORDER BY enrollment_year),
                    '{}'::json)
    FROM per_year
$$;

-- {"status": true, "Name": …} for a known number, {"status": false} otherwise.
CREATE OR REPLACE FUNCTION public.check_htno_exists(htno_input bigint) RETURNS json
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
    SELECT coalesce(
        (SELECT json_build_object('status', true, 'Name', s.name)
         FROM public.students s WHERE s.htno = htno_input),
        json_build_object('status', false))
$$;

-- Who calls, as far as the database can tell callers apart: the signed-in user, else the
-- client address the API's proxy puts first in X-Forwarded-For; null when neither is known.
CREATE OR REPLACE FUNCTION public.zm_caller() RETURNS text
LANGUAGE sql STABLE
SET search_path = public, pg_temp
AS $$
    SELECT coalesce(
        'user:' || auth.uid()::text,
        'address:' || nullif(btrim(split_part(
            nullif(current_setting('request.headers', true), '')::json ->> 'x-forwarded-for',
            ',', 1)), ''))
$$;

-- Records that a student could not find their number. Anyone may call it, even before
-- signing in, so only numbers of a listed college, year and branch are kept; each caller may
-- add 10 new numbers an hour, and everybody together 2000, far above real use, so that one
-- caller cannot close the report for the others. A number already reported is answered
-- without writing anything.
CREATE OR REPLACE FUNCTION public.insert_missing_htno(htno_input text) RETURNS json
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
DECLARE
    reported text := btrim(htno_input);
    caller text;
    times integer;
BEGIN
    IF reported IS NULL OR reported !~ '^[0-9]{12}$' THEN
        RAISE EXCEPTION 'htno_input must be a 12-digit hall ticket number'
            USING ERRCODE = '22023';
    END IF;
    IF NOT EXISTS (
        SELECT 1 FROM public.group_stats g
         WHERE g.scope = 0
           AND g.college_code || lpad((g.enrollment_year % 100)::text, 2, '0') || g.branch_code
               = left(reported, 9)) THEN
        RAISE EXCEPTION 'htno_input does not start with a listed college, year and branch'
            USING ERRCODE = '22023';
    END IF;
    SELECT r.report_count INTO times FROM public.missing_htno_reports r WHERE r.htno = reported;
    IF FOUND THEN
        RETURN json_build_object('htno', reported, 'report_count', times);
    END IF;

    caller := public.zm_caller();
    -- One caller's reports one at a time, so that calls running at once cannot pass the
    -- count together.
    PERFORM pg_advisory_xact_lock(hashtext('zenmark-report:' || coalesce(caller, '')));
    IF caller IS NOT NULL AND (SELECT count(*) FROM public.missing_htno_reports r
                                WHERE r.first_reported_by = caller
                                  AND r.first_reported_at > now() - interval '1 hour') >= 10 THEN
        RAISE EXCEPTION 'too many new reports from this caller; try again later'
            USING ERRCODE = 'PT429';
    END IF;
    IF (SELECT count(*) FROM public.missing_htno_reports r
         WHERE r.first_reported_at > now() - interval '1 hour') >= 2000 THEN
        RAISE EXCEPTION 'too many new reports; try again later'
            USING ERRCODE = 'PT429';
    END IF;
    INSERT INTO public.missing_htno_reports (htno, last_reported_by, first_reported_by)
    VALUES (reported, auth.uid(), caller)
    ON CONFLICT (htno) DO NOTHING;
    SELECT r.report_count INTO times FROM public.missing_htno_reports r WHERE r.htno = reported;
    RETURN json_build_object('htno', reported, 'report_count', times);
END
$$;
