// The backend function "update_source" of the hosted project: records that the signed-in
// account uses the desktop app. It runs the same SQL function as the local gateway, with
// the caller's own token, so the database's grants and its auth.uid() check apply as well.
//
// Plain JavaScript with no imports, so that the Edge runtime (index.ts) and Node's test
// runner (handler.test.mjs) run the very same code.

const jsonHeaders = { "Content-Type": "application/json" };

function reply(status, body) {
    return new Response(JSON.stringify(body), { status, headers: jsonHeaders });
}

function bearerToken(request) {
    const header = request.headers.get("Authorization") ?? "";
    const match = /^Bearer\s+(\S+)$/i.exec(header);
    return match ? match[1] : null;
}

// settings: { projectUrl, anonKey }; fetchImpl: the fetch to reach the project with.
export async function handleUpdateSource(request, settings, fetchImpl = fetch) {
    if (request.method !== "POST") return reply(405, { error: "Use POST" });
    const token = bearerToken(request);
    if (!token) return reply(401, { code: 401, message: "Missing authorization header" });

    let body;
    try {
        body = await request.json();
    } catch {
        body = null;
    }
    if (!body || typeof body !== "object" || typeof body.uid !== "string") {
        return reply(400, { error: 'The body must be {"uid": "<your user id>"}' });
    }

    const callerHeaders = { apikey: settings.anonKey, Authorization: `Bearer ${token}` };
    // Who is calling: the auth service checks the token and names its user.
    const userAnswer = await fetchImpl(`${settings.projectUrl}/auth/v1/user`, {
        headers: callerHeaders,
    });
    if (!userAnswer.ok) return reply(401, { code: 401, message: "Invalid JWT" });
    const user = await userAnswer.json();
    if (!user || typeof user.id !== "string") {
        return reply(401, { code: 401, message: "Invalid JWT" });
    }
    if (user.id !== body.uid) {
        return reply(403, { error: "uid does not belong to the signed-in user" });
    }

    const rpcAnswer = await fetchImpl(`${settings.projectUrl}/rest/v1/rpc/update_source`, {
        method: "POST",
        headers: { ...callerHeaders, ...jsonHeaders },
        body: JSON.stringify({ uid: body.uid }),
    });
    if (!rpcAnswer.ok) {
        const status = rpcAnswer.status >= 500 ? 503 : rpcAnswer.status;
        return reply(status, { error: "Could not record the source" });
    }
    return reply(200, { uid: body.uid, updated: true });
}
