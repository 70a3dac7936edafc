-- Published examination results of Valmora University's engineering colleges, the
-- standings derived from them, and the small amount of per-account state the app keeps
-- on the server (feature usage, account source, missing-number reports).
--
-- Re-runnable: every statement is guarded, so applying this file again changes nothing.
-- All tables live in public with row level security on and no policies; the app reaches
-- them only through the SECURITY DEFINER functions of the later migrations.

-- ---------------------------------------------------------------------------------------
-- Reference data

CREATE TABLE IF NOT EXISTS public.colleges (
    code text PRIMARY KEY CHECK (code ~ '^[0-9]{4}$'),
    name text NOT NULL UNIQUE
);

CREATE TABLE IF NOT EXISTS public.departments (
    branch_code text PRIMARY KEY CHECK (branch_code ~ '^[0-9]{3}$'),
    short_name  text NOT NULL UNIQUE,
    full_name   text NOT NULL
);

-- How many semesters each batch (enrollment year) has completed.
CREATE TABLE IF NOT EXISTS public.batches (
    enrollment_year    smallint PRIMARY KEY CHECK (enrollment_year BETWEEN 2000 AND 2099),
    semesters_completed smallint NOT NULL CHECK (semesters_completed BETWEEN 0 AND 8)
);

-- Hall ticket number: college code (4), two-digit year (2), branch code (3), roll (3).
CREATE TABLE IF NOT EXISTS public.students (
    htno            bigint PRIMARY KEY CHECK (htno BETWEEN 100000000000 AND 999999999999),
    college_code    text NOT NULL REFERENCES public.colleges (code),
    enrollment_year smallint NOT NULL REFERENCES public.batches (enrollment_year),
    branch_code     text NOT NULL REFERENCES public.departments (branch_code),
    roll            smallint NOT NULL CHECK (roll BETWEEN 0 AND 999),
    name            text NOT NULL,
    gender          text NOT NULL CHECK (gender IN ('MALE', 'FEMALE')),
    is_lateral      boolean GENERATED ALWAYS AS (roll >= 300) STORED,
    CHECK (htno = (college_code || lpad((enrollment_year % 100)::text, 2, '0')
                   || branch_code || lpad(roll::text, 3, '0'))::bigint)
);
CREATE INDEX IF NOT EXISTS students_scope_idx
    ON public.students (enrollment_year, college_code, branch_code);

-- The subjects a batch of one branch takes in one semester, in display order. First-year
-- subjects are common to all branches and share their code.
CREATE TABLE IF NOT EXISTS public.subjects (
    id              serial PRIMARY KEY,
    enrollment_year smallint NOT NULL REFERENCES public.batches (enrollment_year),
    branch_code     text NOT NULL REFERENCES public.departments (branch_code),
    semester        smallint NOT NULL CHECK (semester BETWEEN 1 AND 8),
    position        smallint NOT NULL,
    code            text NOT NULL,
    name            text NOT NULL,
    credits         numeric(3, 1) NOT NULL CHECK (credits > 0),
    UNIQUE (enrollment_year, branch_code, semester, position),
    UNIQUE (enrollment_year, branch_code, semester, name)
);

-- One row per student and subject: the standing result. Grades: S A B C D E pass;
-- F, Ab (absent), DET (detained), MP (malpractice) and NA (not attempted) do not.
CREATE TABLE IF NOT EXISTS public.results (
    htno       bigint NOT NULL REFERENCES public.students (htno) ON DELETE CASCADE,
    subject_id integer NOT NULL REFERENCES public.subjects (id) ON DELETE CASCADE,
    grade      text NOT NULL
        CHECK (grade IN ('S', 'A', 'B', 'C', 'D', 'E', 'F', 'Ab', 'DET', 'MP', 'NA')),
    PRIMARY KEY (htno, subject_id)
);
CREATE INDEX IF NOT EXISTS results_subject_idx ON public.results (subject_id);

-- ---------------------------------------------------------------------------------------
-- Standings, rebuilt by refresh_standings() whenever results are loaded. Scope 0 is the
-- whole course so far ("CGPA"), scope n the n-th semester ("Semn").

CREATE TABLE IF NOT EXISTS public.student_standings (
    htno            bigint NOT NULL REFERENCES public.students (htno) ON DELETE CASCADE,
    scope           smallint NOT NULL CHECK (scope BETWEEN 0 AND 8),
    enrollment_year smallint NOT NULL,
    college_code    text NOT NULL,
    branch_code     text NOT NULL,
    passed          boolean NOT NULL,       -- every subject of the scope passed
    gpa             numeric(4, 2),          -- null unless passed
    backlogs        integer NOT NULL,
    status          text NOT NULL CHECK (status IN ('Passed', 'Failed', 'Detained',
                                                    'Malpractice', 'Not Attempted')),
    credits_total   numeric(6, 1) NOT NULL,
    credits_earned  numeric(6, 1) NOT NULL,
    rank_y          integer NOT NULL,       -- GPA rank among the passed, or backlog rank
    rank_yc         integer NOT NULL,       -- among the others, in each of the four scopes
    rank_yd         integer NOT NULL,
    rank_ycd        integer NOT NULL,
    row_json_head   text NOT NULL,          -- the ranking row up to its rank value
    PRIMARY KEY (htno, scope)
);
CREATE INDEX IF NOT EXISTS student_standings_list_idx
    ON public.student_standings (enrollment_year, scope, passed, college_code, branch_code);

-- The batch-wide answers, ready-made by refresh_standings(): studentranking_py per batch,
-- scope and pass/fail, subjectanalytics_y per batch and semester. They are the largest
-- answers (hundreds of KB at full size); building one costs several milliseconds, returning
-- the stored text (json, not jsonb: its key order and number spelling are the answer's)
-- almost nothing.
CREATE TABLE IF NOT EXISTS public.batch_rankings (
    enrollment_year smallint NOT NULL,
    scope           smallint NOT NULL,
    passed          boolean NOT NULL,
    answer          json NOT NULL,
    PRIMARY KEY (enrollment_year, scope, passed)
);
-- Earlier revisions kept only the student list here. Its rows go (the RPC builds answers
-- itself until refresh_standings() runs again).
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM information_schema.columns
               WHERE table_schema = 'public' AND table_name = 'batch_rankings'
                 AND column_name = 'students') THEN
        TRUNCATE public.batch_rankings;
        ALTER TABLE public.batch_rankings DROP COLUMN students, ADD COLUMN answer json NOT NULL;
    END IF;
END
$$;

CREATE TABLE IF NOT EXISTS public.batch_subject_analytics (
    enrollment_year smallint NOT NULL,
    semester        smallint NOT NULL,
    answer          json NOT NULL,
    PRIMARY KEY (enrollment_year, semester)
);

-- Counts per batch, scope, college and branch; every aggregate RPC sums these.
CREATE TABLE IF NOT EXISTS public.group_stats (
    enrollment_year smallint NOT NULL,
    scope           smallint NOT NULL,
    college_code    text NOT NULL,
    branch_code     text NOT NULL,
    total           integer NOT NULL,
    passed          integer NOT NULL,
    failed          integer NOT NULL,
    detained        integer NOT NULL,
    malpractice     integer NOT NULL,
    not_attempted   integer NOT NULL,
    male            integer NOT NULL,
    female          integer NOT NULL,
    -- passed students with a GPA in [9, 10], [8, 9), [7, 8), [6, 7), [5, 6)
    gpa_9 integer NOT NULL, gpa_8 integer NOT NULL, gpa_7 integer NOT NULL,
    gpa_6 integer NOT NULL, gpa_5 integer NOT NULL,
    -- failed students (not passed, and not detained, malpractice or not attempted), by their
    -- number of backlogs
    bl_1 integer NOT NULL, bl_2 integer NOT NULL, bl_3 integer NOT NULL, bl_4 integer NOT NULL,
    bl_5 integer NOT NULL, bl_6 integer NOT NULL, bl_7 integer NOT NULL, bl_8 integer NOT NULL,
    bl_9 integer NOT NULL, bl_10 integer NOT NULL, bl_more integer NOT NULL,
    PRIMARY KEY (enrollment_year, scope, college_code, branch_code)
);

-- Grade counts per subject code, batch, semester, college and branch.
CREATE TABLE IF NOT EXISTS public.subject_group_stats (
    enrollment_year smallint NOT NULL,
    semester        smallint NOT NULL,
    subject_code    text NOT NULL,
    subject_name    text NOT NULL,
    college_code    text NOT NULL,
    branch_code     text NOT NULL,
    n_s integer NOT NULL, n_a integer NOT NULL, n_b integer NOT NULL, n_c integer NOT NULL,
    n_d integer NOT NULL, n_e integer NOT NULL, n_f integer NOT NULL, n_ab integer NOT NULL,
    n_det integer NOT NULL, n_mp integer NOT NULL, n_na integer NOT NULL,
    PRIMARY KEY (enrollment_year, semester, subject_code, college_code, branch_code)
);

-- The statistics object of each subject over everyone who took it, ready to embed.
CREATE TABLE IF NOT EXISTS public.subject_stats (
    subject_id integer PRIMARY KEY REFERENCES public.subjects (id) ON DELETE CASCADE,
    stats      json NOT NULL
);

-- ---------------------------------------------------------------------------------------
-- App content and per-account state

CREATE TABLE IF NOT EXISTS public.banners (
    id           serial PRIMARY KEY,
    position     integer NOT NULL DEFAULT 0,
    image_url    text NOT NULL,
    redirect_url text NOT NULL DEFAULT '',
    active       boolean NOT NULL DEFAULT true,
    starts_at    timestamptz,
    ends_at      timestamptz
);

CREATE TABLE IF NOT EXISTS public.developer_profiles (
    key      text PRIMARY KEY,
    position integer NOT NULL,
    name     text,
    pic      text,
    github   text,
    linkedin text
);

CREATE TABLE IF NOT EXISTS public.missing_htno_reports (
    htno              text PRIMARY KEY,
    report_count      integer NOT NULL DEFAULT 1,
    first_reported_at timestamptz NOT NULL DEFAULT now(),
    last_reported_at  timestamptz NOT NULL DEFAULT now(),
    last_reported_by  uuid
);
-- Who first reported a number (a user, or a client address where the API names it), so that
-- each caller's new reports can be bounded on their own; both counts read the index.
ALTER TABLE public.missing_htno_reports ADD COLUMN IF NOT EXISTS first_reported_by text;
CREATE INDEX IF NOT EXISTS missing_htno_reports_first_reported_at_idx
    ON public.missing_htno_reports (first_reported_at);
CREATE INDEX IF NOT EXISTS missing_htno_reports_caller_idx
    ON public.missing_htno_reports (first_reported_by, first_reported_at);

CREATE TABLE IF NOT EXISTS public.account_profiles (
    uid        uuid PRIMARY KEY,
    source     text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);

-- The features whose use the app reports; feature_usage accepts nothing else.
CREATE TABLE IF NOT EXISTS public.feature_names (
    name text PRIMARY KEY
);
INSERT INTO public.feature_names (name)
VALUES ('app_launch'), ('login'), ('windows'), ('gender_ratio'), ('subject_analytics'),
       ('semester_analytics'), ('student_ranking'), ('department_ranking'),
       ('college_ranking'), ('search_results'), ('cgpa_calculator'), ('sgpa_calculator'),
       ('about'), ('developers'), ('share'), ('logout'), ('search_htno')
ON CONFLICT DO NOTHING;

CREATE TABLE IF NOT EXISTS public.feature_usage (
    uid           uuid NOT NULL,
    feature       text NOT NULL REFERENCES public.feature_names (name),
    is_student    boolean NOT NULL,
    htno          text,
    use_count     bigint NOT NULL DEFAULT 0,
    first_used_at timestamptz NOT NULL DEFAULT now(),
    last_used_at  timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (uid, feature, is_student)
);

-- ---------------------------------------------------------------------------------------
-- Closed to the API roles: access only through the functions.

ALTER TABLE public.colleges             ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.departments          ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.batches              ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.students             ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.subjects             ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.results              ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.student_standings    ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.batch_rankings       ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.batch_subject_analytics ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.group_stats          ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.subject_group_stats  ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.subject_stats        ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.banners              ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.developer_profiles   ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.missing_htno_reports ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.account_profiles     ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.feature_names        ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.feature_usage        ENABLE ROW LEVEL SECURITY;
