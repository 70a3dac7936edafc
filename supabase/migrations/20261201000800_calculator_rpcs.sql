-- The GPA calculators' data. Their "branch code" is the hall ticket number's characters 5
-- to 9: the two-digit enrollment year followed by the three-digit branch ("19660").

-- How many semesters the batch of that branch has completed (0 when it has none).
CREATE OR REPLACE FUNCTION public.semester_done_count(branch_code_input text) RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
    SELECT coalesce(max(sub.semester), 0)::integer
    FROM public.zm_batch_branch(branch_code_input) bb
    JOIN public.subjects sub
      ON sub.enrollment_year = bb.enrollment_year AND sub.branch_code = bb.branch_code
$$;

-- Subject name → credits (a real number), in the semester's display order.
CREATE OR REPLACE FUNCTION public.get_subjects_by_semester(semester_number integer,
                                                          branch_code_param text) RETURNS json
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
    SELECT coalesce(json_object_agg(sub.name, sub.credits ORDER BY sub.position), '{}'::json)
    FROM public.zm_batch_branch(branch_code_param) bb
    JOIN public.subjects sub
      ON sub.enrollment_year = bb.enrollment_year AND sub.branch_code = bb.branch_code
    WHERE sub.semester = semester_number
$$;

-- Semester ("1", "2", …) → its total credits, for the first `semesters_done` semesters.
CREATE OR REPLACE FUNCTION public.fetch_sem_credits(branch_code_param text, semesters_done text)
RETURNS json
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
DECLARE
    result json;
BEGIN
    IF semesters_done IS NULL OR btrim(semesters_done) !~ '^[0-8]$' THEN
        RAISE EXCEPTION 'semesters_done must be a number of semesters from 0 to 8'
            USING ERRCODE = '22023';
    END IF;
    SELECT coalesce(json_object_agg(t.semester::text, t.credits ORDER BY t.semester), '{}'::json)
    INTO result
    FROM (SELECT sub.semester, sum(sub.credits) AS credits
          FROM public.zm_batch_branch(branch_code_param) bb
          JOIN public.subjects sub
            ON sub.enrollment_year = bb.enrollment_year AND sub.branch_code = bb.branch_code
          WHERE sub.semester <= btrim(semesters_done)::integer
          GROUP BY sub.semester) t;
    RETURN result;
END
$$;
