-- Who may call what. Tables stay closed to the API roles (a hosted project grants them
-- everything in public by default, so the revokes are explicit); every function loses its
-- default EXECUTE for PUBLIC, and only the RPCs are granted back:
--   anon          the ones the app calls before sign-in (reference lists, the hall ticket
--                 check and the missing-number report);
--   authenticated every RPC and update_source.

DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['colleges', 'departments', 'batches', 'students', 'subjects',
                             'results', 'student_standings', 'batch_rankings',
                             'batch_subject_analytics', 'group_stats',
                             'subject_group_stats', 'subject_stats', 'banners',
                             'developer_profiles', 'missing_htno_reports', 'account_profiles',
                             'feature_names', 'feature_usage'] LOOP
        EXECUTE format('REVOKE ALL ON TABLE public.%I FROM PUBLIC, anon, authenticated', t);
    END LOOP;
END
$$;

REVOKE ALL ON SEQUENCE public.subjects_id_seq, public.banners_id_seq FROM PUBLIC, anon, authenticated;

CREATE OR REPLACE FUNCTION pg_temp.zm_our_functions()
RETURNS TABLE (signature regprocedure, name text)
LANGUAGE sql STABLE
AS $$
    SELECT p.oid::regprocedure, p.proname::text
    FROM pg_proc p
    WHERE p.pronamespace = 'public'::regnamespace
      AND (p.proname LIKE 'zm\_%' OR p.proname = ANY (ARRAY[
          'refresh_standings', 'check_htno_exists', 'insert_missing_htno', 'check_x_real',
          'update_source', 'get_student_data', 'fetch_enrollment_years', 'fetch_yc', 'fetch_yd',
          'fetch_ycd', 'increment_feature_usage', 'increment_feature_usage_non_student',
          'get_active_banners', 'collegeranking_y', 'collegeranking_yd', 'departmentranking_y',
          'departmentranking_yc', 'studentranking_py', 'studentranking_pyc', 'studentranking_pyd',
          'studentranking_pycd', 'semesterranking_y', 'semesterranking_yc', 'semesterranking_yd',
          'semesterranking_ycd', 'subjectanalytics_y', 'subjectanalytics_yc',
          'subjectanalytics_yd', 'subjectanalytics_ycd', 'studentbody_y', 'studentbody_yc',
          'studentbody_yd', 'studentbody_ycd', 'get_subjects_by_semester', 'semester_done_count',
          'fetch_sem_credits', 'get_developers_profile']))
$$;

DO $$
DECLARE
    f record;
    public_before_sign_in text[] := ARRAY['check_htno_exists', 'insert_missing_htno',
        'fetch_enrollment_years', 'fetch_yc', 'fetch_yd', 'fetch_ycd'];
BEGIN
    FOR f IN SELECT * FROM pg_temp.zm_our_functions() LOOP
        -- The signature comes from the catalog (regprocedure prints it quoted).
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC, anon, authenticated, service_role',
                       f.signature);
        CONTINUE WHEN f.name LIKE 'zm\_%' OR f.name = 'refresh_standings';
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO authenticated, service_role', f.signature);
        IF f.name = ANY (public_before_sign_in) THEN
            EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO anon', f.signature);
        END IF;
    END LOOP;
END
$$;
