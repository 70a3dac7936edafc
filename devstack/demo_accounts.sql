-- Demo accounts of the local stack (local only; their passwords are listed in
-- devstack/README.md and must never exist on a hosted project, so this file lives with the
-- local gateway, apart from the seed; scripts/devstack loads it after the seed):
--   student@valmora.test / student-demo-pass   a confirmed student account
--   other@valmora.test   / other-demo-pass     a confirmed non-student account
-- Re-runnable: existing accounts are left as they are.

WITH demo(email, password, kind) AS (
    VALUES ('student@valmora.test', 'student-demo-pass', 'student'),
           ('other@valmora.test', 'other-demo-pass', 'other')
), created AS (
    INSERT INTO auth.users (email, encrypted_password, email_confirmed_at, raw_user_meta_data)
    SELECT email, extensions.crypt(password, extensions.gen_salt('bf', 10)), now(),
           jsonb_build_object('demo_account', kind)
      FROM demo
    ON CONFLICT (email) DO NOTHING
    RETURNING id, email
)
INSERT INTO auth.identities (provider_id, user_id, identity_data, provider)
SELECT id::text, id,
       jsonb_build_object('sub', id::text, 'email', email, 'email_verified', true,
                          'phone_verified', false),
       'email'
  FROM created
ON CONFLICT (provider_id, provider) DO NOTHING;
