/*
 * Turns command-line arguments into a GatewayConfig and rewrites a libpq connection string for
 * another login role. parseArguments starts from GatewayConfig's defaults and walks the arguments
 * once, sending each valued option to a table of setters that check and store its value; the first
 * bad or unknown option stops parsing with a message. usageText serves both --help and every error
 * message.
 */
#include "gateway_config.h"

#include <libpq-fe.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace devstack {

namespace {
// Accepts only a whole, non-negative number: "12x" fails because two of three characters are used,
// and stoll's exceptions for non-numbers or values beyond 64 bits also give false.
bool toInteger(const std::string& text, std::int64_t& value) {
    try {
        std::size_t used = 0;
        value = std::stoll(text, &used);
        return used == text.size() && value >= 0;
    } catch (...) {
        return false;
    }
}
}  // namespace

// The defaults in parentheses repeat GatewayConfig's initializers and must change with them.
std::string usageText() {
    return "usage: zenmark-devstack [options]\n"
           "  --port N              listen on 127.0.0.1:N (54321)\n"
           "  --socket PATH         listen on this Unix socket behind a front that owns the "
           "port\n"
           "  --db URL              PostgreSQL connection "
           "(postgresql://postgres@127.0.0.1:54322/zenmark)\n"
           "  --rest-user NAME      login role of the RPC connections (authenticator)\n"
           "  --auth-user NAME      login role of the auth connections (supabase_auth_admin)\n"
           "  --jwt-secret TEXT     HS256 secret (the local development secret; set your own "
           "anywhere else)\n"
           "  --jwt-secret-file F   read the secret from a file (keeps it out of the process "
           "list)\n"
           "  --outbox DIR          also write each outgoing mail as a file into DIR\n"
           "  --storage DIR         folder served under /storage/v1/object/public "
           "(supabase/seed/storage)\n"
           "  --token-lifetime S    access token lifetime in seconds (3600)\n"
           "  --project-ref REF     project ref in the anon key (127)\n"
           "  --workers N           client connections served at once (256)\n"
           "  --queue N             connections waiting for a worker before 503 (64)\n"
           "  --db-connections N    database connections per login (from the database's "
           "max_connections)\n"
           "  --print-anon-key      print the anon key for these settings and exit\n";
}

ParsedArguments parseArguments(const std::vector<std::string>& arguments) {
    GatewayConfig config;
    ParsedArguments parsed;
    std::int64_t number = 0;
    // Each setter returns false to reject its value. Text options assign first and test after, via
    // the comma operator; a rejected value is discarded anyway, since parsing then returns without
    // a config. number is shared scratch, so numeric fields are stored only after their range
    // checks pass.
    const std::map<std::string, std::function<bool(const std::string&)>> valued = {
        {"--port",
         [&](const std::string& v) {
             // Ports 1 through 65535; the range also makes the cast to int exact.
             return toInteger(v, number) && number > 0 && number < 65536 &&
                    (config.port = static_cast<int>(number), true);
         }},
        {"--socket", [&](const std::string& v) { return config.socketPath = v, !v.empty(); }},
        {"--db", [&](const std::string& v) { return config.databaseUrl = v, true; }},
        {"--rest-user", [&](const std::string& v) { return config.restUser = v, !v.empty(); }},
        {"--auth-user", [&](const std::string& v) { return config.authUser = v, !v.empty(); }},
        {"--jwt-secret",
         [&](const std::string& v) { return config.jwtSecret = v, v.size() >= 32; }},
        {"--jwt-secret-file",
         [&](const std::string& v) {
             std::ifstream file(v);
             std::string secret((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
             // Trailing line breaks are stripped, so a file holding the secret plus a newline
             // stores just the secret.
             while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r'))
                 secret.pop_back();
             // The read must end cleanly (good, or at end of file) and the stripped secret needs
             // at least 32 characters, as --jwt-secret does; a file that cannot be opened leaves
             // the stream failed and is rejected.
             return config.jwtSecret = secret,
                    file.good() || file.eof() ? secret.size() >= 32 : false;
         }},
        {"--outbox", [&](const std::string& v) { return config.outboxDir = v, true; }},
        {"--storage", [&](const std::string& v) { return config.storageDir = v, true; }},
        {"--token-lifetime",
         [&](const std::string& v) {
             return toInteger(v, number) && number > 0 && (config.tokenLifetime = number, true);
         }},
        {"--project-ref", [&](const std::string& v) { return config.projectRef = v, !v.empty(); }},
        {"--workers",
         [&](const std::string& v) {
             // Workers and database connections both take 1 through 1024.
             return toInteger(v, number) && number > 0 && number <= 1024 &&
                    (config.workers = static_cast<int>(number), true);
         }},
        {"--db-connections",
         [&](const std::string& v) {
             return toInteger(v, number) && number > 0 && number <= 1024 &&
                    (config.databaseConnections = static_cast<int>(number), true);
         }},
        {"--queue",
         [&](const std::string& v) {
             // Unlike the other counts, the queue may be 0; it runs from 0 through 100000.
             return toInteger(v, number) && number <= 100000 &&
                    (config.queueLimit = static_cast<int>(number), true);
         }},
    };
    // Options apply in order, so a repeated option, or --jwt-secret and --jwt-secret-file
    // together, keeps the last value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // A flag: it takes no value, so the next argument is read as an option.
        if (name == "--print-anon-key") {
            config.printAnonKey = true;
        } else if (name == "--help" || name == "-h") {
            parsed.message = usageText();
            return parsed;
        } else if (auto it = valued.find(name); it != valued.end()) {
            // A valued option given last has no value and fails like a rejected one.
            if (i + 1 >= arguments.size() || !it->second(arguments[i + 1])) {
                parsed.failed = true;
                parsed.message =
                    "bad value for " + name +
                    (name.rfind("--jwt-secret", 0) == 0 ? " (at least 32 characters)" : "") + "\n" +
                    usageText();
                return parsed;
            }
            // Skips the value just consumed.
            ++i;
        } else {
            parsed.failed = true;
            parsed.message = "unknown option " + name + "\n" + usageText();
            return parsed;
        }
    }
    // Only a complete pass sets config; message stays empty.
    parsed.config = config;
    return parsed;
}

std::string conninfoWithUser(const std::string& conninfo, const std::string& user) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        std::string message = error ? error : "bad connection string";
        PQfreemem(error);
        return conninfo;  // connecting reports the problem
    }
    std::string out;
    auto append = [&out](const std::string& key, const std::string& value) {
        std::string quoted;
        for (char c : value) {
            if (c == '\'' || c == '\\') quoted += '\\';
            quoted += c;
        }
        out += key + "='" + quoted + "' ";
    };
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        if (std::string(option->keyword) == "user") continue;
        if (option->val && *option->val) append(option->keyword, option->val);
    }
    append("user", user);
    // The values were already copied into out, so the array can be freed.
    PQconninfoFree(options);
    return out;
}

}  // namespace devstack
