-- Small internal helpers shared by the RPCs. None of them is callable by the API roles
-- (see the grants migration); the SECURITY DEFINER RPCs call them as their owner.

-- Grade points of a passing grade; null for every grade that is not passed.
CREATE OR REPLACE FUNCTION public.zm_grade_points(grade text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE
SET search_path = public, pg_temp
AS $$
    SELECT CASE grade
        WHEN 'S' THEN 10 WHEN 'A' THEN 9 WHEN 'B' THEN 8
        WHEN 'C' THEN 7  WHEN 'D' THEN 6 WHEN 'E' THEN 5
    END
$$;

-- Position of a grade in the grade_counts arrays: S A B C D E F Ab DET MP NA.
CREATE OR REPLACE FUNCTION public.zm_grade_index(grade text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE
SET search_path = public, pg_temp
AS $$
    SELECT array_position(ARRAY['S', 'A', 'B', 'C', 'D', 'E', 'F', 'Ab', 'DET', 'MP', 'NA'], grade)
$$;

-- A share in percent with two decimals (a numeric, so JSON keeps it a real: 50.00).
CREATE OR REPLACE FUNCTION public.zm_pct(part bigint, whole bigint) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE
SET search_path = public, pg_temp
AS $$
    SELECT CASE WHEN coalesce(whole, 0) = 0 THEN 0.00
                ELSE round(100.0 * coalesce(part, 0) / whole, 2) END
$$;

-- "2019" → 2019. Anything but four digits is refused.
CREATE OR REPLACE FUNCTION public.zm_year(year_input text) RETURNS smallint
LANGUAGE plpgsql IMMUTABLE
SET search_path = public, pg_temp
AS $$
BEGIN
    IF year_input IS NULL OR year_input !~ '^[0-9]{4}$' THEN
        RAISE EXCEPTION 'year_input must be a four-digit enrollment year'
            USING ERRCODE = '22023';
    END IF;
    RETURN year_input::smallint;
END
$$;

-- "CGPA" → 0 (whole course so far), "Sem1" … "Sem8" → 1 … 8.
CREATE OR REPLACE FUNCTION public.zm_scope(status text, allow_cgpa boolean DEFAULT true)
RETURNS smallint
LANGUAGE plpgsql IMMUTABLE
SET search_path = public, pg_temp
AS $$
BEGIN
    IF allow_cgpa AND status = 'CGPA' THEN
        RETURN 0;
    END IF;
    IF status IS NOT NULL AND status ~ '^Sem[1-8]$' THEN
        RETURN substr(status, 4)::smallint;
    END IF;
    IF allow_cgpa THEN
        RAISE EXCEPTION 'gpa_status must be CGPA or Sem1 … Sem8' USING ERRCODE = '22023';
    END IF;
    RAISE EXCEPTION 'sem_status must be Sem1 … Sem8' USING ERRCODE = '22023';
END
$$;

-- "Pass" → true, "Fail" → false.
CREATE OR REPLACE FUNCTION public.zm_passed(performance_status text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE
SET search_path = public, pg_temp
AS $$
BEGIN
    IF performance_status = 'Pass' THEN RETURN true; END IF;
    IF performance_status = 'Fail' THEN RETURN false; END IF;
    RAISE EXCEPTION 'performance_status must be Pass or Fail' USING ERRCODE = '22023';
END
$$;

-- A branch code of the calculators: the two-digit year and the three-digit branch
-- ("19660"). Returns the enrollment year and the branch code, or raises.
CREATE OR REPLACE FUNCTION public.zm_batch_branch(code text, OUT enrollment_year smallint,
                                                  OUT branch_code text)
LANGUAGE plpgsql IMMUTABLE
SET search_path = public, pg_temp
AS $$
BEGIN
    IF code IS NULL OR code !~ '^[0-9]{5}$' THEN
        RAISE EXCEPTION 'branch code must be five digits: the two-digit year and the branch'
            USING ERRCODE = '22023';
    END IF;
    enrollment_year := 2000 + substr(code, 1, 2)::smallint;
    branch_code := substr(code, 3, 3);
END
$$;

-- The college code for a name (NULL = no filter, '-' = an unknown name).
CREATE OR REPLACE FUNCTION public.zm_college_filter(college_name text) RETURNS text
LANGUAGE sql STABLE
SET search_path = public, pg_temp
AS $$
    SELECT CASE WHEN college_name IS NULL THEN NULL
                ELSE coalesce((SELECT c.code FROM public.colleges c WHERE c.name = college_name), '-') END
$$;

CREATE OR REPLACE FUNCTION public.zm_branch_filter(department_name text) RETURNS text
LANGUAGE sql STABLE
SET search_path = public, pg_temp
AS $$
    SELECT CASE WHEN department_name IS NULL THEN NULL
                ELSE coalesce((SELECT d.branch_code FROM public.departments d
                               WHERE d.short_name = department_name), '-') END
$$;

-- The statistics object of a subject from its grade counts. Shares are spelled out
-- rather than calling zm_pct: this runs for every subject of every analytics answer.
CREATE OR REPLACE FUNCTION public.zm_subject_stats_json(
    n_s bigint, n_a bigint, n_b bigint, n_c bigint, n_d bigint, n_e bigint, n_f bigint,
    n_ab bigint, n_det bigint, n_mp bigint, n_na bigint) RETURNS json
LANGUAGE sql IMMUTABLE PARALLEL SAFE
SET search_path = public, pg_temp
AS $$
    SELECT json_build_object(
        'total_appeared', total,
        'pass_count', pass,
        'fail_count', fail,
        'det_count', n_det,
        'mal_count', n_mp,
        'not_attempted_count', n_na,
        'pass_percentage', coalesce(round(100.0 * (pass) / whole, 2), 0.00),
        'fail_percentage', coalesce(round(100.0 * (fail) / whole, 2), 0.00),
        'det_percentage', coalesce(round(100.0 * (n_det) / whole, 2), 0.00),
        'mal_percentage', coalesce(round(100.0 * (n_mp) / whole, 2), 0.00),
        'not_attempted_percentage', coalesce(round(100.0 * (n_na) / whole, 2), 0.00),
        'gpa_distribution', json_build_object(
            'S_percentage', coalesce(round(100.0 * (n_s) / whole, 2), 0.00),
            'A_percentage', coalesce(round(100.0 * (n_a) / whole, 2), 0.00),
            'B_percentage', coalesce(round(100.0 * (n_b) / whole, 2), 0.00),
            'C_percentage', coalesce(round(100.0 * (n_c) / whole, 2), 0.00),
            'D_percentage', coalesce(round(100.0 * (n_d) / whole, 2), 0.00),
            'E_percentage', coalesce(round(100.0 * (n_e) / whole, 2), 0.00),
            'F_percentage', coalesce(round(100.0 * (n_f) / whole, 2), 0.00),
            'Ab_percentage', coalesce(round(100.0 * (n_ab) / whole, 2), 0.00),
            'Unknown_percentage', coalesce(round(100.0 * (n_det + n_mp + n_na) / whole, 2), 0.00))
    )
    FROM (SELECT n_s + n_a + n_b + n_c + n_d + n_e AS pass, n_f + n_ab AS fail,
                 n_s + n_a + n_b + n_c + n_d + n_e + n_f + n_ab + n_det + n_mp + n_na AS total,
                 nullif(n_s + n_a + n_b + n_c + n_d + n_e + n_f + n_ab + n_det + n_mp + n_na, 0) AS whole) c
$$;

-- Earlier revisions summed grade counts kept as arrays.
DROP AGGREGATE IF EXISTS public.zm_sum_array(integer[]);
DROP FUNCTION IF EXISTS public.zm_array_add(integer[], integer[]);
DROP FUNCTION IF EXISTS public.zm_subject_stats_json(integer[]);
