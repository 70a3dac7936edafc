-- The student record, stored. get_student_data is the app's most frequent large answer
-- (about 40 KB at full size): building it costs several milliseconds of the database's
-- time per call, reading the stored text a fraction of one. refresh_standings() now also
-- stores every student's record, built in one pass over all results; get_student_data
-- returns the stored text and builds the record itself only for a number without one
-- (the tables not refreshed yet, or an unknown number, which gives null).
--
-- Re-runnable. After applying it to a project that already holds results, run
-- SELECT public.refresh_standings(); once, so that the records are stored.

CREATE TABLE IF NOT EXISTS public.student_answers (
    htno   bigint PRIMARY KEY REFERENCES public.students (htno) ON DELETE CASCADE,
    answer json NOT NULL  -- json, not jsonb: its key order and number spelling are the answer's
);
ALTER TABLE public.student_answers ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON TABLE public.student_answers FROM PUBLIC, anon, authenticated;

-- One student's record, built from the standings and results. The stored records must
-- equal what this returns, key for key and byte for byte.
CREATE OR REPLACE FUNCTION public.zm_student_data(htno_input bigint) RETURNS json
LANGUAGE sql STABLE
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
                   'total_students_sem_y', sc.y,
                   'total_students_sem_yc', sc.yc,
                   'total_students_sem_yd', sc.yd,
                   'total_students_sem_ycd', sc.ycd,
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
        FROM public.student_standings ss
        JOIN s ON ss.htno = s.htno
        -- Students with an SGPA of this semester in each of the four scopes.
        CROSS JOIN LATERAL (
            SELECT coalesce(sum(g.passed), 0)::integer AS y,
                   coalesce(sum(g.passed) FILTER (WHERE g.college_code = s.college_code), 0)
                       ::integer AS yc,
                   coalesce(sum(g.passed) FILTER (WHERE g.branch_code = s.branch_code), 0)
                       ::integer AS yd,
                   coalesce(sum(g.passed) FILTER (WHERE g.college_code = s.college_code
                                                    AND g.branch_code = s.branch_code), 0)
                       ::integer AS ycd
            FROM public.group_stats g
            WHERE g.enrollment_year = s.enrollment_year AND g.scope = ss.scope) sc
        WHERE ss.scope BETWEEN 1 AND 8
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

-- Every student's record in one pass: the same expressions as zm_student_data, grouped by
-- student instead of looked up per student (a call per student would take minutes at full
-- size). The counts of ranked students come per student from group_stats (a lateral
-- lookup), which keeps the planner's estimates right and the big aggregate streaming.
CREATE OR REPLACE FUNCTION public.zm_store_student_answers() RETURNS void
LANGUAGE plpgsql
SET search_path = public, pg_temp
AS $$
BEGIN
    -- DELETE, not TRUNCATE: readers keep the old records until the refresh commits, instead of
    -- waiting for it.
    DELETE FROM public.student_answers;
    INSERT INTO public.student_answers (htno, answer)
    WITH semester_counts AS (
        -- Students with an SGPA of each semester in the four scopes of every group.
        SELECT g.enrollment_year, g.scope, g.college_code, g.branch_code,
               (sum(g.passed) OVER (PARTITION BY g.enrollment_year, g.scope))::integer AS y,
               (sum(g.passed) OVER (PARTITION BY g.enrollment_year, g.scope, g.college_code))
                   ::integer AS yc,
               (sum(g.passed) OVER (PARTITION BY g.enrollment_year, g.scope, g.branch_code))
                   ::integer AS yd,
               g.passed AS ycd
        FROM public.group_stats g
        WHERE g.scope BETWEEN 1 AND 8
    ), subject_lists AS (
        SELECT r.htno, sub.semester,
               json_agg(json_build_object(
                            'name', sub.name,
                            'subcode', sub.code,
                            'grade', r.grade,
                            'credits', sub.credits,
                            'stats', coalesce(stat.stats, '{}'::json))
                        ORDER BY sub.position) AS subjects
        FROM public.results r
        JOIN public.subjects sub ON sub.id = r.subject_id
        LEFT JOIN public.subject_stats stat ON stat.subject_id = sub.id
        GROUP BY r.htno, sub.semester
    ), semester_lists AS (
        SELECT ss.htno,
               json_agg(json_build_object(
                            'semester', ss.scope,
                            'sgpa', coalesce(ss.gpa::text, 'X'),
                            'backlogs', ss.backlogs::text,
                            'sgparank_y', CASE WHEN ss.gpa IS NOT NULL THEN ss.rank_y::text END,
                            'sgparank_yc', CASE WHEN ss.gpa IS NOT NULL THEN ss.rank_yc::text END,
                            'sgparank_yd', CASE WHEN ss.gpa IS NOT NULL THEN ss.rank_yd::text END,
                            'sgparank_ycd', CASE WHEN ss.gpa IS NOT NULL THEN ss.rank_ycd::text END,
                            'total_students_sem_y', coalesce(sc.y, 0),
                            'total_students_sem_yc', coalesce(sc.yc, 0),
                            'total_students_sem_yd', coalesce(sc.yd, 0),
                            'total_students_sem_ycd', coalesce(sc.ycd, 0),
                            'subjects', coalesce(l.subjects, '[]'::json))
                        ORDER BY ss.scope) AS semester_data
        FROM public.student_standings ss
        LEFT JOIN subject_lists l ON l.htno = ss.htno AND l.semester = ss.scope
        LEFT JOIN semester_counts sc
               ON sc.enrollment_year = ss.enrollment_year AND sc.scope = ss.scope
              AND sc.college_code = ss.college_code AND sc.branch_code = ss.branch_code
        WHERE ss.scope BETWEEN 1 AND 8
        GROUP BY ss.htno
    )
    SELECT s.htno, json_build_object(
        'Htno', s.htno,
        'Name', s.name,
        'gender', s.gender,
        'college_name', c.name,
        'department_name', d.short_name,
        'active_year', (least(b.semesters_completed + 1, 8) + 1) / 2,
        'active_sem', least(b.semesters_completed + 1, 8),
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
        'semester_data', coalesce(sl.semester_data, '[]'::json))
    FROM public.students s
    JOIN public.colleges c ON c.code = s.college_code
    JOIN public.departments d ON d.branch_code = s.branch_code
    JOIN public.batches b ON b.enrollment_year = s.enrollment_year
    LEFT JOIN public.student_standings o ON o.htno = s.htno AND o.scope = 0
    LEFT JOIN semester_lists sl ON sl.htno = s.htno
    CROSS JOIN LATERAL (
        SELECT sum(g.passed) AS y,
               sum(g.passed) FILTER (WHERE g.college_code = s.college_code) AS yc,
               sum(g.passed) FILTER (WHERE g.branch_code = s.branch_code) AS yd,
               sum(g.passed) FILTER (WHERE g.college_code = s.college_code
                                       AND g.branch_code = s.branch_code) AS ycd
        FROM public.group_stats g
        WHERE g.enrollment_year = s.enrollment_year AND g.scope = 0) rk;
    ANALYZE public.student_answers;
END
$$;

CREATE OR REPLACE FUNCTION public.get_student_data(htno_input bigint) RETURNS json
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
DECLARE
    stored json;
BEGIN
    SELECT a.answer INTO stored FROM public.student_answers a WHERE a.htno = htno_input;
    IF FOUND THEN
        RETURN stored;
    END IF;
    RETURN public.zm_student_data(htno_input);
END
$$;

-- The standings as before, and then the stored student records. The old rows are deleted,
-- not truncated: TRUNCATE would lock every table against readers until the refresh commits
-- (25 s at full size, longer than a signed-in call may wait on a hosted project), while
-- DELETE lets every RPC keep answering from the old rows until the new ones replace them all
-- at once. Refreshes run one at a time.
CREATE OR REPLACE FUNCTION public.refresh_standings() RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('zenmark-refresh-standings'));
    DELETE FROM public.student_answers;
    DELETE FROM public.batch_rankings;
    DELETE FROM public.batch_subject_analytics;
    DELETE FROM public.subject_stats;
    DELETE FROM public.subject_group_stats;
    DELETE FROM public.group_stats;
    DELETE FROM public.student_standings;

    -- Per student and semester, then the whole course (scope 0) as the sum of semesters.
    DROP TABLE IF EXISTS pg_temp.zm_semester_totals;
    CREATE TEMP TABLE zm_semester_totals ON COMMIT DROP AS
    SELECT r.htno, sub.semester AS scope,
           sum(sub.credits) AS credits_total,
           coalesce(sum(sub.credits) FILTER (WHERE r.grade IN ('S', 'A', 'B', 'C', 'D', 'E')), 0)
               AS credits_earned,
           sum(sub.credits * CASE r.grade WHEN 'S' THEN 10 WHEN 'A' THEN 9 WHEN 'B' THEN 8
                                          WHEN 'C' THEN 7 WHEN 'D' THEN 6 WHEN 'E' THEN 5
                                          ELSE 0 END) AS points,
           count(*) FILTER (WHERE r.grade NOT IN ('S', 'A', 'B', 'C', 'D', 'E'))::integer AS backlogs,
           bool_or(r.grade = 'DET') AS detained,
           bool_or(r.grade = 'MP') AS malpractice,
           bool_or(r.grade = 'NA') AS not_attempted
    FROM public.results r
    JOIN public.subjects sub ON sub.id = r.subject_id
    GROUP BY r.htno, sub.semester;

    INSERT INTO zm_semester_totals
    SELECT htno, 0, sum(credits_total), sum(credits_earned), sum(points), sum(backlogs),
           bool_or(detained), bool_or(malpractice), bool_or(not_attempted)
    FROM zm_semester_totals
    GROUP BY htno;

    INSERT INTO public.student_standings
        (htno, scope, enrollment_year, college_code, branch_code, passed, gpa, backlogs, status,
         credits_total, credits_earned, rank_y, rank_yc, rank_yd, rank_ycd, row_json_head)
    WITH graded AS (
        SELECT t.htno, t.scope, s.enrollment_year, s.college_code, s.branch_code,
               t.backlogs = 0 AS passed,
               CASE WHEN t.backlogs = 0 THEN round(t.points / t.credits_total, 2) END AS gpa,
               t.backlogs,
               CASE WHEN t.backlogs = 0 THEN 'Passed'
                    WHEN t.detained THEN 'Detained'
                    WHEN t.malpractice THEN 'Malpractice'
                    WHEN t.not_attempted THEN 'Not Attempted'
                    ELSE 'Failed' END AS status,
               t.credits_total, t.credits_earned,
               '{"Htno": "' || t.htno || '", "Name": ' || to_json(s.name)::text
                   || ', "college_name": ' || to_json(c.name)::text
                   || ', "department_name": ' || to_json(d.short_name)::text AS identity_json
        FROM zm_semester_totals t
        JOIN public.students s ON s.htno = t.htno
        JOIN public.colleges c ON c.code = s.college_code
        JOIN public.departments d ON d.branch_code = s.branch_code
    )
    -- Passed students rank by GPA (highest first), the others by backlogs (fewest
    -- first); standard competition ranking within each of the four scopes.
    SELECT htno, scope, enrollment_year, college_code, branch_code, passed, gpa, backlogs, status,
           credits_total, credits_earned,
           rank() OVER (PARTITION BY enrollment_year, scope, passed
                        ORDER BY gpa DESC, backlogs),
           rank() OVER (PARTITION BY enrollment_year, scope, passed, college_code
                        ORDER BY gpa DESC, backlogs),
           rank() OVER (PARTITION BY enrollment_year, scope, passed, branch_code
                        ORDER BY gpa DESC, backlogs),
           rank() OVER (PARTITION BY enrollment_year, scope, passed, college_code, branch_code
                        ORDER BY gpa DESC, backlogs),
           -- The ranking RPCs append the rank of their scope and the closing brace.
           CASE WHEN passed
                THEN identity_json || ', "gpa": "' || gpa || '", "gparank": '
                ELSE identity_json || ', "backlogs": ' || backlogs || ', "sem_status": "'
                     || status || '", "backlogsrank": ' END
    FROM graded;

    INSERT INTO public.group_stats
    SELECT st.enrollment_year, st.scope, st.college_code, st.branch_code,
           count(*),
           count(*) FILTER (WHERE st.status = 'Passed'),
           count(*) FILTER (WHERE st.status = 'Failed'),
           count(*) FILTER (WHERE st.status = 'Detained'),
           count(*) FILTER (WHERE st.status = 'Malpractice'),
           count(*) FILTER (WHERE st.status = 'Not Attempted'),
           count(*) FILTER (WHERE s.gender = 'MALE'),
           count(*) FILTER (WHERE s.gender = 'FEMALE'),
           count(*) FILTER (WHERE st.gpa >= 9),
           count(*) FILTER (WHERE st.gpa >= 8 AND st.gpa < 9),
           count(*) FILTER (WHERE st.gpa >= 7 AND st.gpa < 8),
           count(*) FILTER (WHERE st.gpa >= 6 AND st.gpa < 7),
           count(*) FILTER (WHERE st.gpa >= 5 AND st.gpa < 6),
           -- backlogs of the failed students only: the app takes these shares of fail_count
           count(*) FILTER (WHERE st.status = 'Failed' AND st.backlogs = 1),
           count(*) FILTER (WHERE st.status = 'Failed' AND st.backlogs = 2),
           count(*) FILTER (WHERE st.status = 'Failed' AND st.backlogs = 3),
           count(*) FILTER (WHERE st.status = 'Failed' AND st.backlogs = 4),
           count(*) FILTER (WHERE st.status = 'Failed' AND st.backlogs = 5),
           count(*) FILTER (WHERE st.status = 'Failed' AND st.backlogs = 6),
           count(*) FILTER (WHERE st.status = 'Failed' AND st.backlogs = 7),
           count(*) FILTER (WHERE st.status = 'Failed' AND st.backlogs = 8),
           count(*) FILTER (WHERE st.status = 'Failed' AND st.backlogs = 9),
           count(*) FILTER (WHERE st.status = 'Failed' AND st.backlogs = 10),
           count(*) FILTER (WHERE st.status = 'Failed' AND st.backlogs > 10)
    FROM public.student_standings st
    JOIN public.students s ON s.htno = st.htno
    GROUP BY st.enrollment_year, st.scope, st.college_code, st.branch_code;

    INSERT INTO public.subject_group_stats
    SELECT sub.enrollment_year, sub.semester, sub.code, min(sub.name), s.college_code, s.branch_code,
           count(*) FILTER (WHERE r.grade = 'S'), count(*) FILTER (WHERE r.grade = 'A'),
           count(*) FILTER (WHERE r.grade = 'B'), count(*) FILTER (WHERE r.grade = 'C'),
           count(*) FILTER (WHERE r.grade = 'D'), count(*) FILTER (WHERE r.grade = 'E'),
           count(*) FILTER (WHERE r.grade = 'F'), count(*) FILTER (WHERE r.grade = 'Ab'),
           count(*) FILTER (WHERE r.grade = 'DET'), count(*) FILTER (WHERE r.grade = 'MP'),
           count(*) FILTER (WHERE r.grade = 'NA')
    FROM public.results r
    JOIN public.subjects sub ON sub.id = r.subject_id
    JOIN public.students s ON s.htno = r.htno
    GROUP BY sub.enrollment_year, sub.semester, sub.code, s.college_code, s.branch_code;

    -- A subject's statistics cover everyone of the batch who took its code, across
    -- colleges (and, for the common first-year subjects, across branches).
    INSERT INTO public.subject_stats (subject_id, stats)
    SELECT sub.id, zm_subject_stats_json(a.n_s, a.n_a, a.n_b, a.n_c, a.n_d, a.n_e, a.n_f,
                                         a.n_ab, a.n_det, a.n_mp, a.n_na)
    FROM public.subjects sub
    JOIN (SELECT enrollment_year, semester, subject_code,
                 sum(n_s) AS n_s, sum(n_a) AS n_a, sum(n_b) AS n_b, sum(n_c) AS n_c,
                 sum(n_d) AS n_d, sum(n_e) AS n_e, sum(n_f) AS n_f, sum(n_ab) AS n_ab,
                 sum(n_det) AS n_det, sum(n_mp) AS n_mp, sum(n_na) AS n_na
          FROM public.subject_group_stats
          GROUP BY enrollment_year, semester, subject_code) a
      ON a.enrollment_year = sub.enrollment_year AND a.semester = sub.semester
     AND a.subject_code = sub.code;

    ANALYZE public.student_standings;
    ANALYZE public.group_stats;
    ANALYZE public.subject_group_stats;
    ANALYZE public.subject_stats;

    -- The batch-wide answers, built by the RPCs' own code from the tables above, so that a
    -- stored answer is byte for byte what the RPC would build. Keys without results are
    -- not stored: the RPCs build those (empty) answers themselves.
    INSERT INTO public.batch_rankings (enrollment_year, scope, passed, answer)
    SELECT k.enrollment_year, k.scope, p.passed,
           zm_student_ranking(CASE WHEN p.passed THEN 'Pass' ELSE 'Fail' END,
                              k.enrollment_year::text, NULL, NULL,
                              CASE WHEN k.scope = 0 THEN 'CGPA' ELSE 'Sem' || k.scope END, 'y')
    FROM (SELECT DISTINCT enrollment_year, scope FROM public.group_stats) k
    CROSS JOIN (VALUES (true), (false)) AS p (passed);

    INSERT INTO public.batch_subject_analytics (enrollment_year, semester, answer)
    SELECT k.enrollment_year, k.semester,
           zm_subject_analytics(k.enrollment_year::text, NULL, NULL, 'Sem' || k.semester)
    FROM (SELECT DISTINCT enrollment_year, semester FROM public.subject_group_stats) k;

    ANALYZE public.batch_rankings;
    ANALYZE public.batch_subject_analytics;

    PERFORM public.zm_store_student_answers();
END
$$;

-- Internal helpers: callable by nobody but the owner (CREATE OR REPLACE keeps the grants of
-- get_student_data and refresh_standings).
REVOKE ALL ON FUNCTION public.zm_student_data(bigint), public.zm_store_student_answers()
    FROM PUBLIC, anon, authenticated, service_role;
