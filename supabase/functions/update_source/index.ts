// Edge Function entry point of the hosted project (deploy: supabase functions deploy
// update_source). The platform verifies the JWT before this runs; the handler checks again
// that the uid in the body is the caller's own.
import { handleUpdateSource } from "./handler.js";

const settings = {
    projectUrl: Deno.env.get("SUPABASE_URL") ?? "",
    anonKey: Deno.env.get("SUPABASE_ANON_KEY") ?? "",
};

Deno.serve((request: Request) => handleUpdateSource(request, settings));
