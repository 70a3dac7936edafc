-- Feature usage counting, banners and developer profiles.

CREATE OR REPLACE FUNCTION public.zm_require_feature(feature_column text) RETURNS text
LANGUAGE plpgsql STABLE
SET search_path = public, pg_temp
AS $$
BEGIN
    IF feature_column IS NULL
       OR NOT EXISTS (SELECT 1 FROM public.feature_names f WHERE f.name = feature_column) THEN
        RAISE EXCEPTION 'unknown feature name' USING ERRCODE = '22023';
    END IF;
    RETURN feature_column;
END
$$;

-- Earlier revisions checked the caller and the feature in each RPC and counted with this.
DROP FUNCTION IF EXISTS public.zm_count_use(uuid, text, boolean, text);

-- One use of a feature by the signed-in caller; returns the account's count for it. Both RPCs
-- check the caller's id first, then the feature name, then (for a student) the hall ticket.
CREATE OR REPLACE FUNCTION public.zm_count_use(claimed_uid text, feature_column text,
                                               student boolean, student_htno text) RETURNS bigint
LANGUAGE plpgsql VOLATILE
SET search_path = public, pg_temp
AS $$
DECLARE
    caller uuid := public.zm_require_caller(claimed_uid);
    feature_name text := public.zm_require_feature(feature_column);
    uses bigint;
BEGIN
    IF student AND (student_htno IS NULL OR student_htno !~ '^[0-9]{12}$') THEN
        RAISE EXCEPTION 'htno must be a 12-digit hall ticket number' USING ERRCODE = '22023';
    END IF;
    INSERT INTO public.feature_usage AS u (uid, feature, is_student, htno, use_count)
    VALUES (caller, feature_name, student, student_htno, 1)
    ON CONFLICT (uid, feature, is_student) DO UPDATE
        SET use_count = u.use_count + 1,
            htno = coalesce(excluded.htno, u.htno),
            last_used_at = now()
    RETURNING u.use_count INTO uses;
    RETURN uses;
END
$$;

-- One use of a feature by a signed-in student. The RPCs are thin plpgsql wrappers: a sql one
-- is planned on every call and measured slower.
CREATE OR REPLACE FUNCTION public.increment_feature_usage(htno text, uid text, feature_column text)
RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
    RETURN public.zm_count_use(uid, feature_column, true, htno);
END
$$;

-- One use of a feature by a signed-in user who is not a student.
CREATE OR REPLACE FUNCTION public.increment_feature_usage_non_student(uid text, feature_column text)
RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
    RETURN public.zm_count_use(uid, feature_column, false, NULL);
END
$$;

-- {"banners": [{"image_url", "redirect_url"}, …]} in display order, or {"banners": null}.
CREATE OR REPLACE FUNCTION public.get_active_banners() RETURNS json
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
    SELECT json_build_object('banners',
        json_agg(json_build_object('image_url', b.image_url, 'redirect_url', b.redirect_url)
                 ORDER BY b.position, b.id))
    FROM public.banners b
    WHERE b.active
      AND (b.starts_at IS NULL OR b.starts_at <= now())
      AND (b.ends_at IS NULL OR b.ends_at > now())
$$;

-- {"developers": {"Eberly": {"pic", "name", "github", "linkedin"}, "Marlow": {…}}}.
CREATE OR REPLACE FUNCTION public.get_developers_profile() RETURNS json
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
    SELECT json_build_object('developers', coalesce(
        json_object_agg(d.key, json_build_object('pic', d.pic, 'name', d.name,
                                                 'github', d.github, 'linkedin', d.linkedin)
                        ORDER BY d.position),
        '{}'::json))
    FROM public.developer_profiles d
$$;
