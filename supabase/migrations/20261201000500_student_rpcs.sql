-- The student record, and the account check that runs before it.

-- Refuses the call unless `uid` names the signed-in caller (auth.uid() from the JWT).
CREATE OR REPLACE FUNCTION public.zm_require_caller(uid text) RETURNS uuid
LANGUAGE plpgsql STABLE
SET search_path = public, pg_temp
AS $$
DECLARE
    caller uuid := auth.uid();
BEGIN
    IF caller IS NULL OR uid IS NULL OR lower(btrim(uid)) <> caller::text THEN
        RAISE EXCEPTION 'uid does not match the signed-in user' USING ERRCODE = '42501';
    END IF;
    RETURN caller;
END
$$;

-- True once the account's source has been recorded (by update_source).
CREATE OR REPLACE FUNCTION public.check_x_real(uid text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
DECLARE
    caller uuid := public.zm_require_caller(uid);
BEGIN
    RETURN EXISTS (SELECT 1 FROM public.account_profiles p
                   WHERE p.uid = caller AND p.source IS NOT NULL);
END
$$;

-- Backend function "update_source": records that the account uses the desktop app.
CREATE OR REPLACE FUNCTION public.update_source(uid text) RETURNS json
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
DECLARE
    caller uuid := public.zm_require_caller(uid);
BEGIN
    INSERT INTO public.account_profiles AS p (uid, source)
    VALUES (caller, 'zenmark-desktop')
    ON CONFLICT ON CONSTRAINT account_profiles_pkey DO UPDATE
        SET source = excluded.source, updated_at = now();
    RETURN json_build_object('uid', caller, 'source', 'zenmark-desktop');
END
$$;

-- The student record: identity, standing over the whole course, and every semester with
-- its subjects and their statistics. Keys that have no value (the CGPA and ranks of a
-- student with backlogs) are null. Null for an unknown number.
CREATE OR REPLACE FUNCTION public.get_student_data(htno_input bigint) RETURNS json
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
    WITH s AS (
        SELECT st.*, c.name AS college_name, d.short_name AS department_name,
               least(b.semesters_completed + 1, 8) AS active_sem
        FROM public.students st
        JOIN public.colleges c ON c.code = st.college_code
        JOIN public.departments d ON d.branch_code = st.branch_code
        JOIN public.batches b ON b.enrollment_year = st.enrollment_year
        WHERE st.htno = htno_input
    ), overall AS (
        SELECT ss.* FROM public.student_standings ss, s
        WHERE ss.htno = s.htno AND ss.scope = 0
    ), ranked AS (
        -- Students with a CGPA in each of the four scopes of this student.
        SELECT sum(g.passed) AS y,
               sum(g.passed) FILTER (WHERE g.college_code = s.college_code) AS yc,
               sum(g.passed) FILTER (WHERE g.branch_code = s.branch_code) AS yd,
               sum(g.passed) FILTER (WHERE g.college_code = s.college_code
                                       AND g.branch_code = s.branch_code) AS ycd
        FROM public.group_stats g, s
        WHERE g.enrollment_year = s.enrollment_year AND g.scope = 0
    ), semesters AS (
        SELECT ss.scope,
               json_build_object(
                   'semester', ss.scope,
                   'sgpa', coalesce(ss.gpa::text, 'X'),
                   'backlogs', ss.backlogs::text,
                   'sgparank_y', CASE WHEN ss.gpa IS NOT NULL THEN ss.rank_y::text END,
                   'sgparank_yc', CASE WHEN ss.gpa IS NOT NULL THEN ss.rank_yc::text END,
                   'sgparank_yd', CASE WHEN ss.gpa IS NOT NULL THEN ss.rank_yd::text END,
                   'sgparank_ycd', CASE WHEN ss.gpa IS NOT NULL THEN ss.rank_ycd::text END,
                   'subjects', (
                       SELECT coalesce(json_agg(json_build_object(
                                  'name', sub.name,
                                  'subcode', sub.code,
                                  'grade', r.grade,
                                  'credits', sub.credits,
                                  'stats', coalesce(stat.stats, '{}'::json))
                                  ORDER BY sub.position), '[]'::json)
                       FROM public.results r
                       JOIN public.subjects sub ON sub.id = r.subject_id
                       LEFT JOIN public.subject_stats stat ON stat.subject_id = sub.id
                       WHERE r.htno = ss.htno AND sub.semester = ss.scope)) AS entry
        FROM public.student_standings ss, s
        WHERE ss.htno = s.htno AND ss.scope BETWEEN 1 AND 8
    )
    SELECT json_build_object(
        'Htno', s.htno,
        'Name', s.name,
        'gender', s.gender,
        'college_name', s.college_name,
        'department_name', s.department_name,
        'active_year', (s.active_sem + 1) / 2,
        'active_sem', s.active_sem,
        'cgpa', o.gpa::text,
        'performance', CASE WHEN coalesce(o.backlogs, 0) = 0 THEN 'Passed' ELSE 'Failed' END,
        'total_backlogs', coalesce(o.backlogs, 0)::text,
        'total_credits', coalesce(o.credits_total, 0.0),
        'credits_earned', coalesce(o.credits_earned, 0.0)::text,
        'cgparank_y', CASE WHEN o.gpa IS NOT NULL THEN o.rank_y::text END,
        'cgparank_yc', CASE WHEN o.gpa IS NOT NULL THEN o.rank_yc::text END,
        'cgparank_yd', CASE WHEN o.gpa IS NOT NULL THEN o.rank_yd::text END,
        'cgparank_ycd', CASE WHEN o.gpa IS NOT NULL THEN o.rank_ycd::text END,
        'total_students_y', coalesce(rk.y, 0),
        'total_students_yc', coalesce(rk.yc, 0),
        'total_students_yd', coalesce(rk.yd, 0),
        'total_students_ycd', coalesce(rk.ycd, 0),
        'semester_data', (SELECT coalesce(json_agg(entry ORDER BY scope), '[]'::json) FROM semesters))
    FROM s
    LEFT JOIN overall o ON true
    CROSS JOIN ranked rk
$$;
