-- Local only (see 00_platform.sql): the part of the hosted auth service's schema that the
-- devstack gateway uses. Only the gateway's own login touches these tables; the API roles
-- get no access to them.

CREATE TABLE IF NOT EXISTS auth.users (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    aud text NOT NULL DEFAULT 'authenticated',
    role text NOT NULL DEFAULT 'authenticated',
    email text UNIQUE CHECK (email = lower(email)),
    encrypted_password text,
    email_confirmed_at timestamptz,
    confirmation_sent_at timestamptz,
    recovery_sent_at timestamptz,
    last_sign_in_at timestamptz,
    raw_app_meta_data jsonb NOT NULL DEFAULT '{"provider": "email", "providers": ["email"]}',
    raw_user_meta_data jsonb NOT NULL DEFAULT '{}',
    banned_until timestamptz,
    is_anonymous boolean NOT NULL DEFAULT false,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE IF NOT EXISTS auth.identities (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    provider_id text NOT NULL,
    user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
    identity_data jsonb NOT NULL,
    provider text NOT NULL,
    last_sign_in_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    email text GENERATED ALWAYS AS (lower(identity_data ->> 'email')) STORED,
    UNIQUE (provider_id, provider)
);

CREATE TABLE IF NOT EXISTS auth.sessions (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
    aal text NOT NULL DEFAULT 'aal1',
    amr jsonb NOT NULL DEFAULT '[]',
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    refreshed_at timestamptz
);
CREATE INDEX IF NOT EXISTS sessions_user_id_idx ON auth.sessions (user_id);

-- Refresh tokens are stored as SHA-256 hashes; the client holds the only plain copy.
CREATE TABLE IF NOT EXISTS auth.refresh_tokens (
    id bigserial PRIMARY KEY,
    token_hash text NOT NULL UNIQUE,
    user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
    session_id uuid NOT NULL REFERENCES auth.sessions ON DELETE CASCADE,
    parent_hash text,
    revoked boolean NOT NULL DEFAULT false,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS refresh_tokens_session_id_idx ON auth.refresh_tokens (session_id);
-- The token that replaced this one, sealed with a key only the holder of this one can derive,
-- so that a retry within the reuse interval gets the session's active token back.
ALTER TABLE auth.refresh_tokens ADD COLUMN IF NOT EXISTS child_sealed text;

-- One live code per user and purpose. token_hash = sha256(email || code); the mailed link
-- carries a separate random token of its own, stored as link_hash = sha256(token), so that
-- knowing the address does not shrink the link's search space to the code's million values.
CREATE TABLE IF NOT EXISTS auth.one_time_tokens (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
    token_type text NOT NULL CHECK (token_type IN ('confirmation_token', 'recovery_token')),
    token_hash text NOT NULL,
    relates_to text NOT NULL,
    failed_attempts integer NOT NULL DEFAULT 0,
    created_at timestamptz NOT NULL DEFAULT now(),
    UNIQUE (user_id, token_type)
);
CREATE INDEX IF NOT EXISTS one_time_tokens_hash_idx ON auth.one_time_tokens (token_hash);
ALTER TABLE auth.one_time_tokens ADD COLUMN IF NOT EXISTS link_hash text;
CREATE INDEX IF NOT EXISTS one_time_tokens_link_hash_idx ON auth.one_time_tokens (link_hash);

-- PKCE: the challenge of a sign-up or recovery, and the auth code a mailed link hands out.
CREATE TABLE IF NOT EXISTS auth.flow_state (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
    auth_code text NOT NULL UNIQUE,
    code_challenge_method text NOT NULL CHECK (code_challenge_method IN ('s256', 'plain')),
    code_challenge text NOT NULL,
    authentication_method text NOT NULL,
    auth_code_issued_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);

-- Mail is never sent from a local stack: it lands here (scripts/devstack mail prints it).
CREATE TABLE IF NOT EXISTS auth.mail_outbox (
    id bigserial PRIMARY KEY,
    recipient text NOT NULL,
    kind text NOT NULL,
    subject text NOT NULL,
    body text NOT NULL,
    code text,
    created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS mail_outbox_recipient_idx ON auth.mail_outbox (recipient, id DESC);

-- Last mail request per address, also for addresses without an account, so that the rate
-- limit does not tell which addresses have one.
CREATE TABLE IF NOT EXISTS auth.mail_rate (
    address text PRIMARY KEY,
    last_sent_at timestamptz NOT NULL
);

REVOKE ALL ON ALL TABLES IN SCHEMA auth FROM anon, authenticated;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA auth FROM anon, authenticated;

-- The gateway's auth login: the rows of the auth tables, no DDL, nothing outside the schema
-- (pgcrypto's functions, which every role may call, excepted).
GRANT USAGE ON SCHEMA auth, extensions TO supabase_auth_admin;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA auth TO supabase_auth_admin;
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA auth TO supabase_auth_admin;

-- RFC 3339 UTC with microseconds, as the auth service writes its timestamps.
CREATE OR REPLACE FUNCTION auth.iso_time(t timestamptz) RETURNS text
LANGUAGE sql IMMUTABLE
AS $$ SELECT to_char(t AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"') $$;

CREATE OR REPLACE FUNCTION auth.identity_json(i auth.identities) RETURNS json
LANGUAGE sql STABLE
AS $$
    SELECT json_build_object(
        'identity_id', i.id, 'id', i.provider_id, 'user_id', i.user_id,
        'identity_data', i.identity_data, 'provider', i.provider,
        'last_sign_in_at', auth.iso_time(i.last_sign_in_at),
        'created_at', auth.iso_time(i.created_at), 'updated_at', auth.iso_time(i.updated_at),
        'email', i.email)
$$;

-- The user object of the auth API: keys that are unset are left out, not null.
CREATE OR REPLACE FUNCTION auth.user_json(u auth.users) RETURNS json
LANGUAGE sql STABLE
AS $$
    SELECT json_object_agg(f.k, f.v ORDER BY f.n)
      FROM (VALUES
            (1, 'id', to_json(u.id)),
            (2, 'aud', to_json(u.aud)),
            (3, 'role', to_json(u.role)),
            (4, 'email', to_json(coalesce(u.email, ''))),
            (5, 'email_confirmed_at', to_json(auth.iso_time(u.email_confirmed_at))),
            (6, 'phone', to_json(''::text)),
            (7, 'confirmation_sent_at', to_json(auth.iso_time(u.confirmation_sent_at))),
            (8, 'recovery_sent_at', to_json(auth.iso_time(u.recovery_sent_at))),
            (9, 'confirmed_at', to_json(auth.iso_time(u.email_confirmed_at))),
            (10, 'last_sign_in_at', to_json(auth.iso_time(u.last_sign_in_at))),
            (11, 'app_metadata', u.raw_app_meta_data::json),
            (12, 'user_metadata', u.raw_user_meta_data::json),
            (13, 'identities',
                 (SELECT coalesce(json_agg(auth.identity_json(i) ORDER BY i.created_at), '[]')
                    FROM auth.identities i WHERE i.user_id = u.id)),
            (14, 'created_at', to_json(auth.iso_time(u.created_at))),
            (15, 'updated_at', to_json(auth.iso_time(u.updated_at))),
            (16, 'banned_until', to_json(auth.iso_time(u.banned_until))),
            (17, 'is_anonymous', to_json(u.is_anonymous))) AS f(n, k, v)
     WHERE f.v::text <> 'null'
$$;
