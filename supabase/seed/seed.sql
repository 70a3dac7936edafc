-- The demo university: Valmora University's published results, generated deterministically
-- (the same scale always gives the same data; no random()).
--
--   psql -v ON_ERROR_STOP=1 -v scale=1 -f supabase/seed/seed.sql      -- full size
--   psql -v ON_ERROR_STOP=1 -v scale=0.05 -f supabase/seed/seed.sql   -- small, for tests
--   (scale=small and scale=full name these two)
--
-- scale is the share of the full 60 students per college, branch and batch (at least two
-- students per group; at most 3). Replaces all published data (colleges … results,
-- banners, developer profiles); usage counters, reports and accounts are kept. It creates no
-- account: the local stack adds its demo accounts separately (devstack/demo_accounts.sql).

\if :{?scale}
\else
    \set scale 1
\endif
-- Where the pictures of supabase/seed/storage are served (the gateway's public storage).
\if :{?storage_url}
\else
    \set storage_url 'http://127.0.0.1:54321/storage/v1/object/public'
\endif

\set ON_ERROR_STOP on
SET client_min_messages = warning;

BEGIN;

-- Uniform value in [0, 1) from a key: deterministic across runs and machines.
CREATE FUNCTION pg_temp.seed_hash(key text) RETURNS double precision
LANGUAGE sql IMMUTABLE
AS $$ SELECT ('x' || substr(md5(key), 1, 8))::bit(32)::bigint / 4294967296.0 $$;

-- "small" and "full" are accepted as names for 0.05 and 1.
SELECT CASE lower(:'scale') WHEN 'small' THEN '0.05' WHEN 'full' THEN '1' ELSE :'scale' END
    AS scale_value \gset
CREATE TEMP TABLE seed_settings AS
SELECT s AS scale, greatest(2, round(60 * s))::integer AS per_group
FROM (SELECT least(greatest((:'scale_value')::numeric, 0), 3) AS s) v;

TRUNCATE public.results, public.subject_stats, public.subject_group_stats, public.batch_rankings,
         public.student_answers,
         public.student_standings, public.group_stats, public.subjects, public.students,
         public.colleges, public.departments, public.batches, public.banners,
         public.developer_profiles RESTART IDENTITY;

INSERT INTO public.batches (enrollment_year, semesters_completed)
VALUES (2019, 8), (2020, 8), (2021, 8), (2022, 8), (2023, 6), (2024, 4);

INSERT INTO public.colleges (code, name) VALUES
    ('2410', 'Aravalli Institute of Technology'),
    ('2420', 'Bhadra College of Engineering'),
    ('2430', 'Chandrapur Engineering College'),
    ('2440', 'Deccan Valley Institute of Science'),
    ('2450', 'Valmora College of Engineering'),
    ('2460', 'Godavari Institute of Engineering'),
    ('2470', 'Hampi Technological Institute'),
    ('2480', 'Kaveri College of Technology'),
    ('2490', 'Nilgiri Engineering College'),
    ('2510', 'Sahyadri Institute of Technology');

INSERT INTO public.departments (branch_code, short_name, full_name) VALUES
    ('660', 'CSE', 'Computer Science and Engineering'),
    ('661', 'ECE', 'Electronics and Communication Engineering'),
    ('662', 'EEE', 'Electrical and Electronics Engineering'),
    ('663', 'MECH', 'Mechanical Engineering'),
    ('664', 'CIVIL', 'Civil Engineering'),
    ('665', 'IT', 'Information Technology');

-- Subjects: first year common to every branch (same codes), then six theory subjects and
-- two laboratories a semester per branch. Credits 4, 3, 3, 3, 3, 3, 1.5, 1.5 (22 a semester).
CREATE TEMP TABLE seed_first_year (semester int, position int, name text);
INSERT INTO seed_first_year VALUES
    (1, 1, 'Matrices and Calculus'), (1, 2, 'Engineering Physics'),
    (1, 3, 'Programming for Problem Solving'), (1, 4, 'Engineering Graphics'),
    (1, 5, 'Basic Electrical Engineering'), (1, 6, 'English for Skill Enhancement'),
    (1, 7, 'Engineering Physics Lab'), (1, 8, 'Programming for Problem Solving Lab'),
    (2, 1, 'Ordinary Differential Equations and Vector Calculus'), (2, 2, 'Engineering Chemistry'),
    (2, 3, 'Computer Aided Engineering Graphics'), (2, 4, 'Electronic Devices and Circuits'),
    (2, 5, 'Applied Python Programming'), (2, 6, 'Environmental Science'),
    (2, 7, 'Engineering Chemistry Lab'), (2, 8, 'English Language and Communication Skills Lab');

CREATE TEMP TABLE seed_branch_subjects (branch_code text, tag text, names text[]);
INSERT INTO seed_branch_subjects VALUES
('660', 'CS', ARRAY[
    'Discrete Mathematics', 'Data Structures', 'Digital Logic Design', 'Computer Organization',
    'Object Oriented Programming through Java', 'Probability and Statistics',
    'Operating Systems', 'Database Management Systems', 'Design and Analysis of Algorithms',
    'Software Engineering', 'Formal Languages and Automata Theory', 'Business Economics and Financial Analysis',
    'Computer Networks', 'Compiler Design', 'Web Technologies', 'Artificial Intelligence',
    'Machine Learning', 'Distributed Systems',
    'Cryptography and Network Security', 'Cloud Computing', 'Data Mining', 'Internet of Things',
    'Software Testing Methodologies', 'Big Data Analytics',
    'Deep Learning', 'Natural Language Processing', 'Mobile Application Development',
    'Blockchain Technology', 'Computer Vision', 'Human Computer Interaction']),
('661', 'EC', ARRAY[
    'Electronic Circuit Analysis', 'Signals and Systems', 'Network Theory',
    'Probability Theory and Stochastic Processes', 'Electromagnetic Fields and Waves', 'Switching Theory and Logic Design',
    'Analog Communications', 'Pulse and Digital Circuits', 'Linear IC Applications', 'Control Systems',
    'Analog and Digital Electronics', 'Electronic Measurements',
    'Digital Communications', 'Microprocessors and Microcontrollers', 'Antennas and Wave Propagation',
    'Digital Signal Processing', 'Computer Organization and Architecture', 'VLSI Design',
    'Microwave Engineering', 'Embedded Systems', 'Optical Communications', 'Digital Image Processing',
    'Wireless Communications', 'Radar Systems',
    'Satellite Communications', 'Mobile Computing', 'Cellular and Mobile Communications',
    'Low Power VLSI Design', 'Biomedical Instrumentation', 'Machine Learning for Signal Processing']),
('662', 'EE', ARRAY[
    'Electrical Circuit Analysis', 'Electromagnetic Fields', 'Electrical Machines I', 'Analog Electronics',
    'Network Analysis', 'Power Systems I',
    'Electrical Machines II', 'Power Systems II', 'Control Systems', 'Digital Electronics',
    'Measurements and Instrumentation', 'Power Electronics',
    'Power System Analysis', 'Microprocessors and Microcontrollers', 'Electrical Drives', 'Signals and Systems',
    'Renewable Energy Sources', 'Power System Protection',
    'Switchgear and Protection', 'High Voltage Engineering', 'Utilization of Electrical Energy',
    'Electric Vehicle Technology', 'Smart Grid Technologies', 'Power Quality',
    'Power System Operation and Control', 'HVDC Transmission', 'Flexible AC Transmission Systems',
    'Digital Control Systems', 'Energy Auditing and Management', 'Advanced Control Systems']),
('663', 'ME', ARRAY[
    'Engineering Mechanics', 'Thermodynamics', 'Material Science and Metallurgy', 'Mechanics of Solids',
    'Production Technology', 'Kinematics of Machinery',
    'Fluid Mechanics and Hydraulic Machines', 'Dynamics of Machinery', 'Machine Drawing',
    'Applied Thermodynamics', 'Metrology and Machine Tools', 'Instrumentation and Control Systems',
    'Design of Machine Members I', 'Heat Transfer', 'Thermal Engineering', 'Operations Research',
    'Manufacturing Processes', 'Computer Aided Design',
    'Design of Machine Members II', 'Finite Element Methods', 'Refrigeration and Air Conditioning',
    'Automobile Engineering', 'Robotics', 'Industrial Engineering and Management',
    'Power Plant Engineering', 'Computational Fluid Dynamics', 'Additive Manufacturing', 'Mechatronics',
    'Production Planning and Control', 'Composite Materials']),
('664', 'CE', ARRAY[
    'Surveying', 'Strength of Materials I', 'Building Materials and Construction', 'Fluid Mechanics',
    'Engineering Geology', 'Concrete Technology',
    'Strength of Materials II', 'Hydraulics and Hydraulic Machinery', 'Structural Analysis I',
    'Transportation Engineering', 'Environmental Engineering', 'Estimation and Costing',
    'Structural Analysis II', 'Reinforced Concrete Design', 'Geotechnical Engineering',
    'Water Resources Engineering', 'Design of Steel Structures', 'Remote Sensing and GIS',
    'Foundation Engineering', 'Prestressed Concrete', 'Construction Management', 'Traffic Engineering',
    'Advanced Structural Design', 'Hydrology',
    'Earthquake Resistant Design', 'Bridge Engineering', 'Ground Improvement Techniques',
    'Solid Waste Management', 'Pavement Design', 'Green Building Technologies']),
('665', 'IT', ARRAY[
    'Discrete Structures', 'Data Structures and Algorithms', 'Digital Electronics',
    'Computer Organization and Microprocessors', 'Java Programming', 'Mathematical Foundations of Computing',
    'Operating Systems', 'Database Systems', 'Algorithm Design and Analysis', 'Software Engineering',
    'Theory of Computation', 'Managerial Economics',
    'Computer Networks', 'Web Programming', 'Information Security', 'Artificial Intelligence',
    'Data Warehousing and Mining', 'Object Oriented Analysis and Design',
    'Cloud Computing', 'Machine Learning', 'Internet of Things', 'Software Project Management',
    'Mobile Computing', 'Scripting Languages',
    'Big Data Technologies', 'Cyber Security', 'DevOps', 'Deep Learning', 'Network Programming',
    'Information Retrieval Systems']);

CREATE TEMP TABLE seed_final_semester (position int, name text);
INSERT INTO seed_final_semester VALUES
    (1, 'Professional Elective V'), (2, 'Professional Elective VI'), (3, 'Open Elective III'),
    (4, 'Industry Internship'), (5, 'Project Work'), (6, 'Technical Seminar'),
    (7, 'Project Viva Voce'), (8, 'Comprehensive Viva Voce');

INSERT INTO public.subjects (enrollment_year, branch_code, semester, position, code, name, credits)
SELECT b.enrollment_year, bs.branch_code, sem, pos,
       CASE WHEN b.enrollment_year <= 2021 THEN 'R18' ELSE 'R22' END
           || CASE WHEN sem <= 2 THEN 'CM' ELSE bs.tag END || sem || lpad(pos::text, 2, '0'),
       CASE WHEN sem <= 2 THEN fy.name
            WHEN sem = 8 THEN fs.name
            WHEN pos <= 6 THEN bs.names[(sem - 3) * 6 + pos]
            ELSE bs.names[(sem - 3) * 6 + pos - 6] || ' Lab' END,
       CASE WHEN pos = 1 THEN 4.0 WHEN pos <= 6 THEN 3.0 ELSE 1.5 END
FROM public.batches b
CROSS JOIN seed_branch_subjects bs
CROSS JOIN generate_series(1, 8) AS sem
CROSS JOIN generate_series(1, 8) AS pos
LEFT JOIN seed_first_year fy ON fy.semester = sem AND fy.position = pos
LEFT JOIN seed_final_semester fs ON fs.position = pos
WHERE sem <= b.semesters_completed
ORDER BY 1, 2, 3, 4;

-- Students: per college, branch and batch, rolls 101 … for regular students and 3xx for
-- the few who join in the second year (lateral entry). The first roll is always regular,
-- so 245019660101 exists.
CREATE TEMP TABLE seed_male_names (i int, name text);
INSERT INTO seed_male_names
SELECT row_number() OVER (), n FROM unnest(ARRAY[
    'Aarav', 'Vihaan', 'Aditya', 'Arjun', 'Sai', 'Reyansh', 'Krishna', 'Ishaan', 'Rohan', 'Karthik',
    'Vikram', 'Pranav', 'Nikhil', 'Rahul', 'Siddharth', 'Varun', 'Harsha', 'Abhinav', 'Manoj', 'Tarun',
    'Naveen', 'Surya', 'Yash', 'Dhruv', 'Kiran', 'Anirudh', 'Raghav', 'Venkat', 'Aakash', 'Rajesh',
    'Mahesh', 'Ganesh', 'Vivek', 'Akhil', 'Charan', 'Lokesh', 'Tejas', 'Omkar', 'Pavan', 'Hemanth'
]) AS n;
CREATE TEMP TABLE seed_female_names (i int, name text);
INSERT INTO seed_female_names
SELECT row_number() OVER (), n FROM unnest(ARRAY[
    'Ananya', 'Diya', 'Saanvi', 'Aadhya', 'Ishita', 'Meera', 'Priya', 'Kavya', 'Sneha', 'Divya',
    'Lakshmi', 'Pooja', 'Nandini', 'Harini', 'Shruti', 'Keerthi', 'Bhavana', 'Swathi', 'Ramya', 'Sahithi',
    'Anjali', 'Deepika', 'Tanvi', 'Riya', 'Aishwarya', 'Sindhu', 'Madhuri', 'Pallavi', 'Varsha', 'Lavanya',
    'Sravani', 'Mounika', 'Niharika', 'Vaishnavi', 'Akshaya', 'Gayathri', 'Hamsini', 'Jyothi', 'Charitha', 'Tejaswini'
]) AS n;
CREATE TEMP TABLE seed_surnames (i int, name text);
INSERT INTO seed_surnames
SELECT row_number() OVER (), n FROM unnest(ARRAY[
    'Sharma', 'Reddy', 'Rao', 'Naidu', 'Iyer', 'Nair', 'Patel', 'Gupta', 'Kulkarni', 'Deshpande',
    'Varma', 'Chowdary', 'Menon', 'Pillai', 'Joshi', 'Bhat', 'Mishra', 'Agarwal', 'Goud', 'Yadav',
    'Kumar', 'Singh', 'Das', 'Mehta', 'Shetty', 'Hegde', 'Murthy', 'Prasad', 'Sastry', 'Kamath',
    'Bose', 'Sen', 'Banerjee', 'Chatterjee', 'Verma', 'Trivedi', 'Pandey', 'Saxena', 'Thakur', 'Raju'
]) AS n;

INSERT INTO public.students (htno, college_code, enrollment_year, branch_code, roll, name, gender)
SELECT (c.code || lpad((b.enrollment_year % 100)::text, 2, '0') || d.branch_code
        || lpad(g.roll::text, 3, '0'))::bigint,
       c.code, b.enrollment_year, d.branch_code, g.roll,
       CASE WHEN g.male THEN m.name ELSE f.name END || ' ' || s.name,
       CASE WHEN g.male THEN 'MALE' ELSE 'FEMALE' END
FROM public.colleges c
CROSS JOIN public.batches b
CROSS JOIN public.departments d
CROSS JOIN seed_settings cfg
CROSS JOIN LATERAL (
    SELECT k,
           CASE WHEN k > 1 AND pg_temp.seed_hash(c.code || b.enrollment_year || d.branch_code || k || 'lateral') < 0.05
                THEN 300 + k ELSE 100 + k END AS roll,
           pg_temp.seed_hash(c.code || b.enrollment_year || d.branch_code || k || 'gender') < 0.6 AS male,
           pg_temp.seed_hash(c.code || b.enrollment_year || d.branch_code || k || 'first') AS h_first,
           pg_temp.seed_hash(c.code || b.enrollment_year || d.branch_code || k || 'last') AS h_last
    FROM generate_series(1, cfg.per_group) AS k
) g
JOIN seed_male_names m ON m.i = 1 + floor(g.h_first * 40)::int
JOIN seed_female_names f ON f.i = 1 + floor(g.h_first * 40)::int
JOIN seed_surnames s ON s.i = 1 + floor(g.h_last * 40)::int;

UPDATE public.students SET name = 'Aarav Sharma', gender = 'MALE' WHERE htno = 245019660101;

-- Results. A student's ability and a subject's difficulty set the odds. What happens to a
-- student in a semester is drawn once per student and semester, as at a real university: a
-- few are detained (every subject of it), a few skip that semester's exams (not attempted),
-- and a very few are caught at one paper (malpractice). A share of the failed papers are
-- absences. Lateral entries have no results for the first year. The demonstration student
-- passes everything.
CREATE TEMP TABLE seed_ability AS
SELECT htno, is_lateral,
       CASE WHEN htno = 245019660101 THEN 0.95
            ELSE (pg_temp.seed_hash(htno || 'ability-a') + pg_temp.seed_hash(htno || 'ability-b')
                  + pg_temp.seed_hash(htno || 'ability-c')) / 3 END AS ability,
       enrollment_year, branch_code
FROM public.students;

CREATE TEMP TABLE seed_subject_difficulty AS
SELECT id, enrollment_year, branch_code, semester, position,
       CASE WHEN position >= 7 THEN -0.08 ELSE pg_temp.seed_hash(code || enrollment_year || 'difficulty') * 0.10 END
           AS difficulty
FROM public.subjects;

INSERT INTO public.results (htno, subject_id, grade)
SELECT a.htno, sd.id,
       CASE WHEN a.htno = 245019660101 THEN
                CASE WHEN x.score >= 0.80 THEN 'S' WHEN x.score >= 0.70 THEN 'A' ELSE 'B' END
            WHEN hh.detained THEN 'DET'
            WHEN hh.not_attempted THEN 'NA'
            WHEN hh.malpractice_paper = sd.position THEN 'MP'
            WHEN x.score >= 0.80 THEN 'S'
            WHEN x.score >= 0.70 THEN 'A'
            WHEN x.score >= 0.61 THEN 'B'
            WHEN x.score >= 0.52 THEN 'C'
            WHEN x.score >= 0.44 THEN 'D'
            WHEN x.score >= 0.36 THEN 'E'
            WHEN x.special > 0.85 THEN 'Ab'
            ELSE 'F' END
FROM seed_ability a
JOIN seed_subject_difficulty sd
  ON sd.enrollment_year = a.enrollment_year AND sd.branch_code = a.branch_code
 AND (NOT a.is_lateral OR sd.semester >= 3)
CROSS JOIN LATERAL (
    SELECT md5(a.htno || ':' || sd.id) AS h,
           pg_temp.seed_hash(a.htno || ':sem' || sd.semester) < 0.006 AS detained,
           pg_temp.seed_hash(a.htno || ':na' || sd.semester) < 0.004 AS not_attempted,
           -- the theory paper (positions 1 to 6) caught at, in 0.15 % of student semesters
           CASE WHEN pg_temp.seed_hash(a.htno || ':mp' || sd.semester) < 0.0015
                THEN 1 + floor(pg_temp.seed_hash(a.htno || ':mp-paper' || sd.semester) * 6)::int
           END AS malpractice_paper
) hh
CROSS JOIN LATERAL (
    SELECT 0.78 * a.ability + 0.22 * (('x' || substr(hh.h, 1, 8))::bit(32)::bigint / 4294967296.0)
               + 0.07 - sd.difficulty AS score,
           ('x' || substr(hh.h, 9, 8))::bit(32)::bigint / 4294967296.0 AS special
) x;

-- Banners of every picture kind (PNG, SVG, Lottie) leading to a web address, a screen of the
-- app, or nowhere.
INSERT INTO public.banners (position, image_url, redirect_url) VALUES
    (1, :'storage_url' || '/banners/results-published.png',
        'https://zenmark.app/news/results-2026'),
    (2, :'storage_url' || '/banners/student-ranking.png', 'StudentRanking'),
    (3, :'storage_url' || '/banners/calculators.svg', 'SgpaCalculator'),
    (4, :'storage_url' || '/banners/welcome.json', '');

INSERT INTO public.developer_profiles (key, position, name, pic, github, linkedin) VALUES
    ('Eberly', 1, 'Tomas Eberly',
     :'storage_url' || '/avatars/eberly.png',
     'https://zenmark.app/team/eberly/code', 'https://zenmark.app/team/eberly/profile'),
    ('Marlow', 2, 'Idris Marlow Penhaligon',
     :'storage_url' || '/avatars/marlow.png',
     'https://zenmark.app/team/marlow/code', 'https://zenmark.app/team/marlow/profile');

ANALYZE public.students;
ANALYZE public.subjects;
ANALYZE public.results;

DO $$ BEGIN PERFORM public.refresh_standings(); END $$;

COMMIT;

