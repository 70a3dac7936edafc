-- Semester analytics, subject analytics and the student body of one batch, each narrowed
-- by college name and department short name in the variants _y, _yc, _yd, _ycd. An
-- unknown name narrows to nothing.

-- One row per completed semester: students with results in it, and how many of them
-- passed every subject or did not.
CREATE OR REPLACE FUNCTION public.zm_semester_ranking(year_input text, college_name text,
                                                      department_name text) RETURNS json
LANGUAGE plpgsql STABLE
SET search_path = public, pg_temp
AS $$
DECLARE
    batch smallint := zm_year(year_input);
    college text := zm_college_filter(college_name);
    branch text := zm_branch_filter(department_name);
    result json;
BEGIN
    SELECT coalesce(json_agg(json_build_object(
               'label', 'Sem ' || p.scope,
               'semester', p.scope,
               'total_students', p.total,
               'pass_count', p.passed,
               'pass_percentage', zm_pct(p.passed, p.total),
               'fail_count', p.total - p.passed,
               'fail_percentage', zm_pct(p.total - p.passed, p.total))
               ORDER BY p.scope), '[]'::json)
    INTO result
    FROM (SELECT g.scope, sum(g.total)::integer AS total, sum(g.passed)::integer AS passed
          FROM public.group_stats g
          WHERE g.enrollment_year = batch AND g.scope BETWEEN 1 AND 8
            AND (college IS NULL OR g.college_code = college)
            AND (branch IS NULL OR g.branch_code = branch)
          GROUP BY g.scope) p;
    RETURN result;
END
$$;

CREATE OR REPLACE FUNCTION public.semesterranking_y(year_input text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$ SELECT public.zm_semester_ranking(year_input, NULL, NULL) $$;

CREATE OR REPLACE FUNCTION public.semesterranking_yc(year_input text, college_name_input text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$ SELECT public.zm_semester_ranking(year_input, coalesce(college_name_input, ''), NULL) $$;

CREATE OR REPLACE FUNCTION public.semesterranking_yd(year_input text, department_name text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$ SELECT public.zm_semester_ranking(year_input, NULL, coalesce(department_name, '')) $$;

CREATE OR REPLACE FUNCTION public.semesterranking_ycd(year_input text, college_name_input text,
                                                      department_name text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$
    SELECT public.zm_semester_ranking(year_input, coalesce(college_name_input, ''),
                                      coalesce(department_name, ''))
$$;

-- Gender make-up of the students with results.
CREATE OR REPLACE FUNCTION public.zm_student_body(year_input text, college_name text,
                                                  department_name text) RETURNS json
LANGUAGE plpgsql STABLE
SET search_path = public, pg_temp
AS $$
DECLARE
    batch smallint := zm_year(year_input);
    college text := zm_college_filter(college_name);
    branch text := zm_branch_filter(department_name);
    t record;
BEGIN
    SELECT coalesce(sum(g.total), 0)::integer AS total,
           coalesce(sum(g.male), 0)::integer AS male,
           coalesce(sum(g.female), 0)::integer AS female
    INTO t
    FROM public.group_stats g
    WHERE g.enrollment_year = batch AND g.scope = 0
      AND (college IS NULL OR g.college_code = college)
      AND (branch IS NULL OR g.branch_code = branch);
    RETURN json_build_object(
        'total_students', t.total,
        'male_count', t.male,
        'female_count', t.female,
        'male_percentage', zm_pct(t.male, t.total),
        'female_percentage', zm_pct(t.female, t.total));
END
$$;

CREATE OR REPLACE FUNCTION public.studentbody_y(year_input text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$ SELECT public.zm_student_body(year_input, NULL, NULL) $$;

CREATE OR REPLACE FUNCTION public.studentbody_yc(year_input text, college_name_input text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$ SELECT public.zm_student_body(year_input, coalesce(college_name_input, ''), NULL) $$;

CREATE OR REPLACE FUNCTION public.studentbody_yd(year_input text, department_name text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$ SELECT public.zm_student_body(year_input, NULL, coalesce(department_name, '')) $$;

CREATE OR REPLACE FUNCTION public.studentbody_ycd(year_input text, college_name_input text,
                                                  department_name text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$
    SELECT public.zm_student_body(year_input, coalesce(college_name_input, ''),
                                  coalesce(department_name, ''))
$$;

-- The subjects of one semester of a batch, most failed first: counts and shares over the
-- students in scope, the grade distribution, and either the pass percentages of the
-- colleges and departments in scope or, narrowed to one college and one department, the
-- students who took the subject.
CREATE OR REPLACE FUNCTION public.zm_subject_analytics(year_input text, college_name text,
                                                       department_name text, sem_status text)
RETURNS json
LANGUAGE plpgsql STABLE
SET search_path = public, pg_temp
AS $$
DECLARE
    batch smallint := zm_year(year_input);
    semester_no smallint := zm_scope(sem_status, false);
    college text := zm_college_filter(college_name);
    branch text := zm_branch_filter(department_name);
    narrow boolean := college IS NOT NULL AND branch IS NOT NULL;
    result json;
BEGIN
    WITH zm_scope_rows AS MATERIALIZED (
        SELECT sg.* FROM public.subject_group_stats sg
        WHERE sg.enrollment_year = batch AND sg.semester = semester_no
          AND (college IS NULL OR sg.college_code = college)
          AND (branch IS NULL OR sg.branch_code = branch)
    ), per_subject AS (
        SELECT subject_code, subject_name,
               zm_subject_stats_json(sum(n_s), sum(n_a), sum(n_b), sum(n_c), sum(n_d), sum(n_e),
                                     sum(n_f), sum(n_ab), sum(n_det), sum(n_mp), sum(n_na)) AS j
        FROM zm_scope_rows GROUP BY subject_code, subject_name
    ), per_college AS (
        SELECT p.subject_code, json_agg(json_build_object(
                   'college', c.name, 'pass_percentage', p.pct,
                   'total_appeared', p.total)
                   ORDER BY p.pct DESC, c.name) AS ranking
        FROM (SELECT subject_code, college_code,
                     -- inline rather than zm_pct: this runs for every college of every subject
                     round(100.0 * sum(n_s + n_a + n_b + n_c + n_d + n_e)
                           / sum(n_s + n_a + n_b + n_c + n_d + n_e + n_f + n_ab + n_det + n_mp + n_na), 2) AS pct,
                     sum(n_s + n_a + n_b + n_c + n_d + n_e + n_f + n_ab + n_det + n_mp + n_na)::integer AS total
              FROM zm_scope_rows GROUP BY subject_code, college_code) p
        JOIN public.colleges c ON c.code = p.college_code
        WHERE NOT narrow
        GROUP BY p.subject_code
    ), per_department AS (
        SELECT p.subject_code, json_agg(json_build_object(
                   'department', d.short_name, 'pass_percentage', p.pct,
                   'total_appeared', p.total)
                   ORDER BY p.pct DESC, d.short_name) AS ranking
        FROM (SELECT subject_code, branch_code,
                     -- inline rather than zm_pct: this runs for every college of every subject
                     round(100.0 * sum(n_s + n_a + n_b + n_c + n_d + n_e)
                           / sum(n_s + n_a + n_b + n_c + n_d + n_e + n_f + n_ab + n_det + n_mp + n_na), 2) AS pct,
                     sum(n_s + n_a + n_b + n_c + n_d + n_e + n_f + n_ab + n_det + n_mp + n_na)::integer AS total
              FROM zm_scope_rows GROUP BY subject_code, branch_code) p
        JOIN public.departments d ON d.branch_code = p.branch_code
        WHERE NOT narrow
        GROUP BY p.subject_code
    ), students AS (
        -- Only when narrowed to one college and one department.
        SELECT sub.code AS subject_code, json_agg(json_build_object(
                   'Htno', r.htno::text,
                   'Name', s.name,
                   'grade', r.grade,
                   'total_backlogs', coalesce(o.backlogs, 0))
                   ORDER BY array_position(ARRAY['S', 'A', 'B', 'C', 'D', 'E', 'F', 'Ab',
                                                 'DET', 'MP', 'NA'], r.grade), r.htno) AS list
        FROM public.subjects sub
        JOIN public.results r ON r.subject_id = sub.id
        JOIN public.students s ON s.htno = r.htno
        LEFT JOIN public.student_standings o ON o.htno = r.htno AND o.scope = 0
        WHERE narrow AND sub.enrollment_year = batch AND sub.semester = semester_no
          AND sub.branch_code = branch AND s.college_code = college
        GROUP BY sub.code
    )
    SELECT json_build_object('stats', coalesce(json_agg(
               CASE WHEN narrow THEN json_build_object(
                   'subject_name', ps.subject_name, 'subject_code', ps.subject_code,
                   'total_appeared', ps.j -> 'total_appeared', 'pass_count', ps.j -> 'pass_count',
                   'fail_count', ps.j -> 'fail_count', 'det_count', ps.j -> 'det_count',
                   'mal_count', ps.j -> 'mal_count', 'not_attempted_count', ps.j -> 'not_attempted_count',
                   'pass_percentage', ps.j -> 'pass_percentage', 'fail_percentage', ps.j -> 'fail_percentage',
                   'det_percentage', ps.j -> 'det_percentage', 'mal_percentage', ps.j -> 'mal_percentage',
                   'not_attempted_percentage', ps.j -> 'not_attempted_percentage',
                   'gpa_distribution', ps.j -> 'gpa_distribution',
                   'students', coalesce(sl.list, '[]'::json))
               ELSE json_build_object(
                   'subject_name', ps.subject_name, 'subject_code', ps.subject_code,
                   'total_appeared', ps.j -> 'total_appeared', 'pass_count', ps.j -> 'pass_count',
                   'fail_count', ps.j -> 'fail_count', 'det_count', ps.j -> 'det_count',
                   'mal_count', ps.j -> 'mal_count', 'not_attempted_count', ps.j -> 'not_attempted_count',
                   'pass_percentage', ps.j -> 'pass_percentage', 'fail_percentage', ps.j -> 'fail_percentage',
                   'det_percentage', ps.j -> 'det_percentage', 'mal_percentage', ps.j -> 'mal_percentage',
                   'not_attempted_percentage', ps.j -> 'not_attempted_percentage',
                   'gpa_distribution', ps.j -> 'gpa_distribution',
                   'college_ranking', coalesce(pc.ranking, '[]'::json),
                   'department_ranking', coalesce(pd.ranking, '[]'::json)) END
               ORDER BY (ps.j ->> 'fail_percentage')::numeric DESC, ps.subject_name), '[]'::json))
    INTO result
    FROM per_subject ps
    LEFT JOIN per_college pc ON pc.subject_code = ps.subject_code
    LEFT JOIN per_department pd ON pd.subject_code = ps.subject_code
    LEFT JOIN students sl ON sl.subject_code = ps.subject_code;
    RETURN result;
END
$$;

-- The answer refresh_standings() stored with zm_subject_analytics; built here only for
-- keys without one. Parameters are checked either way.
CREATE OR REPLACE FUNCTION public.subjectanalytics_y(year_input text, sem_status text)
RETURNS json LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$
DECLARE
    batch smallint := zm_year(year_input);
    semester_no smallint := zm_scope(sem_status, false);
    stored json;
BEGIN
    SELECT a.answer INTO stored
    FROM public.batch_subject_analytics a
    WHERE a.enrollment_year = batch AND a.semester = semester_no;
    RETURN coalesce(stored, public.zm_subject_analytics(year_input, NULL, NULL, sem_status));
END
$$;

CREATE OR REPLACE FUNCTION public.subjectanalytics_yc(year_input text, college_name_param text,
                                                      sem_status text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$ SELECT public.zm_subject_analytics(year_input, coalesce(college_name_param, ''), NULL, sem_status) $$;

CREATE OR REPLACE FUNCTION public.subjectanalytics_yd(year_input text, department_name_param text,
                                                      sem_status text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$ SELECT public.zm_subject_analytics(year_input, NULL, coalesce(department_name_param, ''), sem_status) $$;

CREATE OR REPLACE FUNCTION public.subjectanalytics_ycd(year_input text, college_name_param text,
                                                       department_name_param text, sem_status text)
RETURNS json LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $$
    SELECT public.zm_subject_analytics(year_input, coalesce(college_name_param, ''),
                                       coalesce(department_name_param, ''), sem_status)
$$;
