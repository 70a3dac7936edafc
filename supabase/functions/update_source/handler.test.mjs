// node --test supabase/functions/update_source/  (Node 20: fetch, Request, Response built in)
import { test } from "node:test";
import assert from "node:assert/strict";
import { handleUpdateSource } from "./handler.js";

const settings = { projectUrl: "https://project.example", anonKey: "anon" };
const callerId = "0a8f6c1e-0000-4000-8000-000000000001";

// A fake project: the auth service knows one token; the RPC answers with rpcStatus.
function fakeProject({ rpcStatus = 200 } = {}) {
    const calls = [];
    const fetchImpl = async (url, init = {}) => {
        calls.push({ url, init });
        const auth = init.headers?.Authorization;
        if (url.endsWith("/auth/v1/user")) {
            return auth === "Bearer good-token"
                ? new Response(JSON.stringify({ id: callerId }), { status: 200 })
                : new Response(JSON.stringify({ msg: "invalid" }), { status: 401 });
        }
        return new Response("{}", { status: rpcStatus });
    };
    return { calls, fetchImpl };
}

function post(body, token = "good-token") {
    const headers = { "Content-Type": "application/json" };
    if (token) headers.Authorization = `Bearer ${token}`;
    return new Request("https://fn.example/update_source", {
        method: "POST",
        headers,
        body: typeof body === "string" ? body : JSON.stringify(body),
    });
}

test("answers by case, and reaches the RPC only for the caller's own uid", async () => {
    const cases = [
        { name: "own uid", request: post({ uid: callerId }), status: 200, rpc: true },
        { name: "another uid", request: post({ uid: "someone-else" }), status: 403, rpc: false },
        { name: "no token", request: post({ uid: callerId }, null), status: 401, rpc: false },
        { name: "bad token", request: post({ uid: callerId }, "forged"), status: 401, rpc: false },
        { name: "not JSON", request: post("uid=1"), status: 400, rpc: false },
        { name: "uid not text", request: post({ uid: 7 }), status: 400, rpc: false },
    ];
    for (const c of cases) {
        const project = fakeProject();
        const answer = await handleUpdateSource(c.request, settings, project.fetchImpl);
        assert.equal(answer.status, c.status, c.name);
        const rpcCalls = project.calls.filter((call) => call.url.includes("/rest/v1/rpc/"));
        assert.equal(rpcCalls.length, c.rpc ? 1 : 0, c.name);
    }
});

test("calls the SQL function with the caller's token, not a service key", async () => {
    const project = fakeProject();
    await handleUpdateSource(post({ uid: callerId }), settings, project.fetchImpl);
    const rpc = project.calls.find((call) => call.url.endsWith("/rest/v1/rpc/update_source"));
    assert.equal(rpc.init.headers.Authorization, "Bearer good-token");
    assert.deepEqual(JSON.parse(rpc.init.body), { uid: callerId });
});

test("a failing database is a failure, never a success", async () => {
    const project = fakeProject({ rpcStatus: 500 });
    const answer = await handleUpdateSource(post({ uid: callerId }), settings, project.fetchImpl);
    assert.equal(answer.status, 503);
});
