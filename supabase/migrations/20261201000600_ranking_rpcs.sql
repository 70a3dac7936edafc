-- College, department and student rankings of one batch, for the whole course ("CGPA")
-- or one semester ("Sem1" … "Sem8"). The variants _y, _yc, _yd, _ycd narrow by college
-- name and department short name; an unknown name narrows to nothing.

-- An object from parallel key and value arrays, in array order, leaving out null values.
CREATE OR REPLACE FUNCTION public.zm_json_compact(keys text[], vals json[]) RETURNS json
LANGUAGE sql IMMUTABLE PARALLEL SAFE
SET search_path = public, pg_temp
AS $$
    SELECT coalesce(json_object_agg(k, v ORDER BY i) FILTER (WHERE v IS NOT NULL), '{}'::json)
    FROM unnest(keys, vals) WITH ORDINALITY AS t (k, v, i)
$$;

-- Colleges ranked by pass percentage (highest first), optionally within one department.
CREATE OR REPLACE FUNCTION public.zm_college_ranking(year_input text, dept_name text,
                                                     gpa_status text) RETURNS json
LANGUAGE sql STABLE
SET search_path = public, pg_temp
AS $$
    WITH per_college AS (
        SELECT g.college_code, sum(g.total)::integer AS total, sum(g.passed)::integer AS passed
        FROM public.group_stats g
        JOIN public.departments d ON d.branch_code = g.branch_code
        WHERE g.enrollment_year = zm_year(year_input) AND g.scope = zm_scope(gpa_status)
          AND (dept_name IS NULL OR d.short_name = dept_name)
        GROUP BY g.college_code
    )
    SELECT coalesce(json_agg(json_build_object(
               'college', c.name,
               'total_students', p.total,
               'pass_count', p.passed,
               'pass_percentage', zm_pct(p.passed, p.total))
               ORDER BY zm_pct(p.passed, p.total) DESC, c.name), '[]'::json)
    FROM per_college p
    JOIN public.colleges c ON c.code = p.college_code
$$;

-- Departments ranked by pass percentage (highest first), optionally within one college.
CREATE OR REPLACE FUNCTION public.zm_department_ranking(year_input text, college_name text,
                                                        gpa_status text) RETURNS json
LANGUAGE sql STABLE
SET search_path = public, pg_temp
AS $$
    WITH per_department AS (
        SELECT g.branch_code, sum(g.total)::integer AS total, sum(g.passed)::integer AS passed
        FROM public.group_stats g
        JOIN public.colleges c ON c.code = g.college_code
        WHERE g.enrollment_year = zm_year(year_input) AND g.scope = zm_scope(gpa_status)
          AND (college_name IS NULL OR c.name = college_name)
        GROUP BY g.branch_code
    )
    SELECT coalesce(json_agg(json_build_object(
               'department', d.short_name,
               'total_students', p.total,
               'pass_count', p.passed,
               'pass_percentage', zm_pct(p.passed, p.total))
               ORDER BY zm_pct(p.passed, p.total) DESC, d.short_name), '[]'::json)
    FROM per_department p
    JOIN public.departments d ON d.branch_code = p.branch_code
$$;

CREATE OR REPLACE FUNCTION public.collegeranking_y(year_input text, gpa_status text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$ SELECT public.zm_college_ranking(year_input, NULL, gpa_status) $$;

CREATE OR REPLACE FUNCTION public.collegeranking_yd(year_input text, dept_name text, gpa_status text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$ SELECT public.zm_college_ranking(year_input, coalesce(dept_name, ''), gpa_status) $$;

CREATE OR REPLACE FUNCTION public.departmentranking_y(year_input text, gpa_status text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$ SELECT public.zm_department_ranking(year_input, NULL, gpa_status) $$;

CREATE OR REPLACE FUNCTION public.departmentranking_yc(year_input text, college_name_param text,
                                                      gpa_status text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$ SELECT public.zm_department_ranking(year_input, coalesce(college_name_param, ''), gpa_status) $$;

-- Students of one batch in a scope: the passed ones ranked by GPA, or the others ranked by
-- backlogs (fewest first), with the ranks of the variant's scope; the pass/fail counts
-- and the GPA and backlog distributions of the whole scope. The backlog distribution covers
-- the students that fail_count counts, as shares of it, and has
-- the long form (1 … 10, more than 10) for the whole course and the short form (1 … 5,
-- more than 5) for one semester. The rows are joined from their stored JSON text, which
-- keeps thousands of rows within a few milliseconds. refresh_standings() stores the
-- batch-wide answers (variant 'y') built here; studentranking_py returns those.
CREATE OR REPLACE FUNCTION public.zm_student_ranking(performance_status text, year_input text,
                                                     college_name text, department_name text,
                                                     gpa_status text, variant text) RETURNS json
LANGUAGE plpgsql STABLE
SET search_path = public, pg_temp
AS $$
DECLARE
    want_passed boolean := zm_passed(performance_status);
    batch smallint := zm_year(year_input);
    sc smallint := zm_scope(gpa_status);
    college text := zm_college_filter(college_name);
    branch text := zm_branch_filter(department_name);
    students json;
    t record;
    backlog_keys text[] := '{}';
    backlog_vals json[] := '{}';
    counts integer[];
    upto integer := CASE WHEN sc = 0 THEN 10 ELSE 5 END;
    n integer;
BEGIN
    SELECT ('[' || string_agg(ss.row_json_head || r.rank || '}', ', ' ORDER BY r.rank, ss.htno)
            || ']')::json
    INTO students
    FROM public.student_standings ss
    CROSS JOIN LATERAL (SELECT CASE variant WHEN 'y' THEN ss.rank_y WHEN 'yc' THEN ss.rank_yc
                                            WHEN 'yd' THEN ss.rank_yd ELSE ss.rank_ycd END AS rank) r
    WHERE ss.enrollment_year = batch AND ss.scope = sc AND ss.passed = want_passed
      AND (college IS NULL OR ss.college_code = college)
      AND (branch IS NULL OR ss.branch_code = branch);

    SELECT coalesce(sum(g.total), 0)::integer AS total,
           coalesce(sum(g.passed), 0)::integer AS passed,
           coalesce(sum(g.failed), 0)::integer AS failed,
           coalesce(sum(g.detained), 0)::integer AS detained,
           coalesce(sum(g.malpractice), 0)::integer AS malpractice,
           coalesce(sum(g.not_attempted), 0)::integer AS not_attempted,
           coalesce(sum(g.gpa_9), 0)::integer AS gpa_9, coalesce(sum(g.gpa_8), 0)::integer AS gpa_8,
           coalesce(sum(g.gpa_7), 0)::integer AS gpa_7, coalesce(sum(g.gpa_6), 0)::integer AS gpa_6,
           coalesce(sum(g.gpa_5), 0)::integer AS gpa_5,
           ARRAY[coalesce(sum(g.bl_1), 0), coalesce(sum(g.bl_2), 0), coalesce(sum(g.bl_3), 0),
                 coalesce(sum(g.bl_4), 0), coalesce(sum(g.bl_5), 0), coalesce(sum(g.bl_6), 0),
                 coalesce(sum(g.bl_7), 0), coalesce(sum(g.bl_8), 0), coalesce(sum(g.bl_9), 0),
                 coalesce(sum(g.bl_10), 0), coalesce(sum(g.bl_more), 0)]::integer[] AS backlogs
    INTO t
    FROM public.group_stats g
    WHERE g.enrollment_year = batch AND g.scope = sc
      AND (college IS NULL OR g.college_code = college)
      AND (branch IS NULL OR g.branch_code = branch);

    counts := t.backlogs;
    FOR n IN 1 .. upto LOOP
        backlog_keys := backlog_keys || ARRAY['backlogs_' || n || '_count',
                                              'backlogs_' || n || '_percentage'];
        backlog_vals := backlog_vals || ARRAY[to_json(counts[n]),
                                              to_json(zm_pct(counts[n], t.failed))];
    END LOOP;
    SELECT sum(x)::integer INTO n FROM unnest(counts[upto + 1 : 11]) AS x;
    backlog_keys := backlog_keys || ARRAY['backlogs_' || upto || '_plus_count',
                                          'backlogs_' || upto || '_plus_percentage'];
    backlog_vals := backlog_vals || ARRAY[to_json(n), to_json(zm_pct(n, t.failed))];

    RETURN json_build_object(
        'students', coalesce(students, '[]'::json),
        'stats', json_build_object(
            'total_students', t.total,
            'pass_count', t.passed,
            'fail_count', t.failed,
            'det_count', t.detained,
            'mal_count', t.malpractice,
            'not_attempted_count', t.not_attempted,
            'pass_percentage', zm_pct(t.passed, t.total),
            'fail_percentage', zm_pct(t.failed, t.total),
            'det_percentage', zm_pct(t.detained, t.total),
            'mal_percentage', zm_pct(t.malpractice, t.total),
            'not_attempted_percentage', zm_pct(t.not_attempted, t.total)),
        'gpa_distribution', json_build_object(
            'gpa_9_to_10_percentage', zm_pct(t.gpa_9, t.passed),
            'gpa_8_to_9_percentage', zm_pct(t.gpa_8, t.passed),
            'gpa_7_to_8_percentage', zm_pct(t.gpa_7, t.passed),
            'gpa_6_to_7_percentage', zm_pct(t.gpa_6, t.passed),
            'gpa_5_to_6_percentage', zm_pct(t.gpa_5, t.passed)),
        'backlogs_distribution', zm_json_compact(backlog_keys, backlog_vals));
END
$$;

-- The stored answer; built here only for keys without one (no results, or standings not
-- refreshed since the table was emptied). Parameters are checked either way.
CREATE OR REPLACE FUNCTION public.studentranking_py(performance_status text, year_input text,
                                                    gpa_status text)
RETURNS json LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$
DECLARE
    want_passed boolean := zm_passed(performance_status);
    batch smallint := zm_year(year_input);
    sc smallint := zm_scope(gpa_status);
    stored json;
BEGIN
    SELECT b.answer INTO stored
    FROM public.batch_rankings b
    WHERE b.enrollment_year = batch AND b.scope = sc AND b.passed = want_passed;
    RETURN coalesce(stored, public.zm_student_ranking(performance_status, year_input, NULL, NULL,
                                                      gpa_status, 'y'));
END
$$;

CREATE OR REPLACE FUNCTION public.studentranking_pyc(performance_status text, year_input text,
                                                     college_name_param text, gpa_status text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$
    SELECT public.zm_student_ranking(performance_status, year_input,
                                     coalesce(college_name_param, ''), NULL, gpa_status, 'yc')
$$;

CREATE OR REPLACE FUNCTION public.studentranking_pyd(performance_status text, year_input text,
                                                     department_name_param text, gpa_status text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$
    SELECT public.zm_student_ranking(performance_status, year_input, NULL,
                                     coalesce(department_name_param, ''), gpa_status, 'yd')
$$;

CREATE OR REPLACE FUNCTION public.studentranking_pycd(performance_status text, year_input text,
                                                      college_name_param text,
                                                      department_name_param text, gpa_status text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$
    SELECT public.zm_student_ranking(performance_status, year_input, coalesce(college_name_param, ''),
                                     coalesce(department_name_param, ''), gpa_status, 'ycd')
$$;
