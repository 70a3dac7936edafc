// RPC latency of the devstack: every RPC of the catalogue through the gateway (HTTP) and the
// same SQL straight on PostgreSQL (libpq), p50 and p95 after a warm-up, then a bounded load
// run of concurrent HTTP clients with its error count. Reports figures; never fails on time.
//
//   rpc_bench --url http://127.0.0.1:54321 --db "host=... port=54322 dbname=zenmark user=postgres"
//             [--anon-key K] [--jwt-secret S] [--samples 100] [--warmup 20]
//             [--clients 50] [--seconds 30] [--only NAME-PART]
#include <httplib.h>
#include <libpq-fe.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

// Holds a default for each option of the usage line; parse overwrites the ones given. The JWT
// secret signs the token used for every call and, when no anon key is passed, the anon key minted
// in parse.
struct Settings {
    std::string url = "http://127.0.0.1:54321";
    std::string db = "host=127.0.0.1 port=54322 dbname=zenmark user=postgres";
    std::string anonKey;
    std::string jwtSecret = "zenmark-local-development-jwt-secret-0123456789";
    int samples = 100;
    int warmup = 20;
    int clients = 50;
    int seconds = 30;
    std::string only;  // when set, just the RPCs whose name contains it
};

// A name may carry a '#' suffix to tell apart two entries for the same function; functionName
// drops the suffix before the name reaches HTTP or SQL.
struct Call {
    std::string name;
    json params;
};

// One representative call per RPC; the large batch-wide answers are the ones to watch.
std::vector<Call> catalogue() {
    const std::string college = "Valmora College of Engineering";
    const std::string uid = "00000000-0000-4000-8000-00000000bec4";
    // With ordered_json the parameters keep the order written here, which is also the order of the
    // named arguments in Direct's SQL.
    return {
        {"fetch_enrollment_years", json::object()},
        {"fetch_yc", json::object()},
        {"fetch_yd", json::object()},
        {"fetch_ycd", json::object()},
        {"check_htno_exists", {{"htno_input", 245019660101LL}}},
        {"insert_missing_htno", {{"htno_input", "245019660999"}}},
        {"check_x_real", {{"uid", uid}}},
        {"get_student_data", {{"htno_input", 245019660101LL}}},
        {"increment_feature_usage",
         {{"htno", "245019660101"}, {"uid", uid}, {"feature_column", "app_launch"}}},
        {"increment_feature_usage_non_student", {{"uid", uid}, {"feature_column", "about"}}},
        {"get_active_banners", json::object()},
        {"collegeranking_y", {{"year_input", "2019"}, {"gpa_status", "CGPA"}}},
        {"collegeranking_yd",
         {{"year_input", "2019"}, {"dept_name", "CSE"}, {"gpa_status", "Sem4"}}},
        {"departmentranking_y", {{"year_input", "2019"}, {"gpa_status", "CGPA"}}},
        {"departmentranking_yc",
         {{"year_input", "2019"}, {"college_name_param", college}, {"gpa_status", "CGPA"}}},
        {"studentranking_py",
         {{"performance_status", "Pass"}, {"year_input", "2019"}, {"gpa_status", "Sem1"}}},
        {"studentranking_py#fail",
         {{"performance_status", "Fail"}, {"year_input", "2019"}, {"gpa_status", "CGPA"}}},
        {"studentranking_pyc",
         {{"performance_status", "Pass"},
          {"year_input", "2019"},
          {"college_name_param", college},
          {"gpa_status", "CGPA"}}},
        {"studentranking_pyd",
         {{"performance_status", "Pass"},
          {"year_input", "2019"},
          {"department_name_param", "CSE"},
          {"gpa_status", "CGPA"}}},
        {"studentranking_pycd",
         {{"performance_status", "Fail"},
          {"year_input", "2019"},
          {"college_name_param", college},
          {"department_name_param", "CSE"},
          {"gpa_status", "CGPA"}}},
        {"semesterranking_y", {{"year_input", "2019"}}},
        {"semesterranking_yc", {{"year_input", "2019"}, {"college_name_input", college}}},
        {"semesterranking_yd", {{"year_input", "2019"}, {"department_name", "CSE"}}},
        {"semesterranking_ycd",
         {{"year_input", "2019"}, {"college_name_input", college}, {"department_name", "CSE"}}},
        {"subjectanalytics_y", {{"year_input", "2019"}, {"sem_status", "Sem5"}}},
        {"subjectanalytics_yc",
         {{"year_input", "2019"}, {"college_name_param", college}, {"sem_status", "Sem5"}}},
        {"subjectanalytics_yd",
         {{"year_input", "2019"}, {"department_name_param", "CSE"}, {"sem_status", "Sem5"}}},
        {"subjectanalytics_ycd",
         {{"year_input", "2019"},
          {"college_name_param", college},
          {"department_name_param", "CSE"},
          {"sem_status", "Sem5"}}},
        {"studentbody_y", {{"year_input", "2019"}}},
        {"studentbody_yc", {{"year_input", "2019"}, {"college_name_input", college}}},
        {"studentbody_yd", {{"year_input", "2019"}, {"department_name", "CSE"}}},
        {"studentbody_ycd",
         {{"year_input", "2019"}, {"college_name_input", college}, {"department_name", "CSE"}}},
        {"get_subjects_by_semester", {{"semester_number", 3}, {"branch_code_param", "19660"}}},
        {"semester_done_count", {{"branch_code_input", "19660"}}},
        {"fetch_sem_credits", {{"branch_code_param", "19660"}, {"semesters_done", "8"}}},
        {"get_developers_profile", json::object()},
        {"update_source", {{"uid", uid}}},
    };
}

// With no '#', find returns npos and substr keeps the whole name; "studentranking_py#fail" gives
// "studentranking_py".
std::string functionName(const Call& call) {
    return call.name.substr(0, call.name.find('#'));
}

// Encodes as base64url without padding: each group of 3 bytes gives 4 characters, a trailing
// single byte gives 2 and a trailing pair gives 3. The 32-byte MAC therefore gives 10 full groups
// (40 characters) plus 3 for its last two bytes, 43 in all.
std::string base64Url(const unsigned char* data, size_t size) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    for (size_t i = 0; i < size; i += 3) {
        // Packs up to three bytes into a 24-bit value, with missing bytes as zero; its 6-bit
        // slices, taken from the top, pick the characters.
        const unsigned value = (data[i] << 16) | (i + 1 < size ? data[i + 1] << 8 : 0) |
                               (i + 2 < size ? data[i + 2] : 0);
        out += table[(value >> 18) & 63];
        out += table[(value >> 12) & 63];
        if (i + 1 < size) out += table[(value >> 6) & 63];
        if (i + 2 < size) out += table[value & 63];
    }
    return out;
}

std::string base64Url(const std::string& text) {
    return base64Url(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Builds a compact JWT: the base64url header and claims are joined by '.', and the HMAC-SHA256 of
// that text under the secret, encoded the same way, is appended as the third part.
std::string hs256(const json& claims, const std::string& secret) {
    const std::string signingInput =
        base64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + base64Url(claims.dump());
    // 32 bytes is the SHA-256 output size.
    unsigned char mac[32];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(signingInput.data()), signingInput.size(), mac,
         &length);
    return signingInput + "." + base64Url(mac, length);
}

struct Stats {
    double p50 = 0, p95 = 0, p99 = 0;
};

// Computes nearest-rank percentiles on a sorted copy, at index floor(q·n) capped at n-1. With 100
// samples, p50, p95 and p99 are elements 50, 95 and 99; with one sample all three are that sample;
// with none they stay 0.
Stats summarise(std::vector<double> ms) {
    Stats s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
    };
    s.p50 = at(0.50);
    s.p95 = at(0.95);
    s.p99 = at(0.99);
    return s;
}

double elapsedMs(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class Gateway {
  public:
    // Keep-alive reuses one connection across calls, so samples after the first do not pay for a
    // new connection; TCP_NODELAY sends the small requests without Nagle's wait.
    Gateway(const Settings& settings, std::string token)
        : client_(settings.url), apiKey_(settings.anonKey), token_(std::move(token)) {
        client_.set_keep_alive(true);
        client_.set_tcp_nodelay(true);
        client_.set_read_timeout(30);
    }
    // Status of one call (0 when it could not be sent).
    int call(const Call& c) {
        const httplib::Headers headers = {{"apikey", apiKey_},
                                          {"Authorization", "Bearer " + token_}};
        // The parameters go as the JSON body, and the path uses the function name with any '#'
        // suffix stripped.
        const auto result = client_.Post("/rest/v1/rpc/" + functionName(c), headers,
                                         c.params.dump(), "application/json");
        // A falsy result means no response came back; callers count anything but 200 as a failure.
        return result ? result->status : 0;
    }

  private:
    httplib::Client client_;
    std::string apiKey_;
    std::string token_;
};

// The same call as the gateway makes it: one transaction with the role and the claims set.
class Direct {
  public:
    // A failed connection throws with libpq's message, which main's handler prints before exiting
    // with 1.
    Direct(const std::string& conninfo, std::string claims) : claims_(std::move(claims)) {
        connection_ = PQconnectdb(conninfo.c_str());
        if (PQstatus(connection_) != CONNECTION_OK) {
            throw std::runtime_error(PQerrorMessage(connection_));
        }
    }
    ~Direct() { PQfinish(connection_); }
    // Sends one string of statements in which the role and the claims are set local to the
    // transaction (set_config's third argument is true), so they end with COMMIT. For
    // check_htno_exists the call reads public.check_htno_exists(htno_input => '245019660101'): the
    // number is dumped to text and quoted by literal.
    bool call(const Call& c) {
        std::string sql =
            "BEGIN; SET LOCAL ROLE authenticated; SELECT set_config('request.jwt.claims', $$" +
            claims_ + "$$, true); SELECT public." + functionName(c) + "(";
        std::vector<std::string> values;
        int index = 0;
        for (const auto& [key, value] : c.params.items()) {
            sql += (index ? ", " : "") + key + " => " + literal(value);
            ++index;
        }
        sql += "); COMMIT;";
        // PQexec given several statements returns only the last command's result; an earlier
        // failure aborts the rest and yields an error status here.
        PGresult* result = PQexec(connection_, sql.c_str());
        const bool ok =
            PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        PQclear(result);
        // After a failure the session may still be inside the aborted transaction; ROLLBACK clears
        // it so the next call's BEGIN can run.
        if (!ok) PQclear(PQexec(connection_, "ROLLBACK"));
        return ok;
    }

  private:
    std::string literal(const json& value) {
        // Strings are quoted as their raw text and other JSON values as their JSON text, so a
        // number becomes a quoted string of its digits.
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        char* quoted = PQescapeLiteral(connection_, text.c_str(), text.size());
        std::string out = quoted;
        // Memory returned by PQescapeLiteral belongs to libpq and goes back through PQfreemem.
        PQfreemem(quoted);
        return out;
    }
    PGconn* connection_ = nullptr;
    std::string claims_;
};

Settings parse(int argc, char** argv) {
    Settings s;
    // Options come in key/value pairs. A final option with no value is skipped by the loop bound,
    // an unknown key throws, and stoi throws on a non-number; all of these end in main's handler.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--url")
            s.url = value;
        else if (key == "--db")
            s.db = value;
        else if (key == "--anon-key")
            s.anonKey = value;
        else if (key == "--jwt-secret")
            s.jwtSecret = value;
        else if (key == "--samples")
            s.samples = std::stoi(value);
        else if (key == "--warmup")
            s.warmup = std::stoi(value);
        else if (key == "--clients")
            s.clients = std::stoi(value);
        else if (key == "--seconds")
            s.seconds = std::stoi(value);
        else if (key == "--only")
            s.only = value;
        else
            throw std::runtime_error("unknown option " + key);
    }
    // Without an anon key, a token with role anon is signed with the same secret.
    if (s.anonKey.empty()) {
        s.anonKey = hs256({{"iss", "supabase"},
                           {"ref", "127"},
                           {"role", "anon"},
                           {"iat", 1765843200},
                           {"exp", 2081203200}},
                          s.jwtSecret);
    }
    return s;
}

}  // namespace

// The function-try-block turns any exception from parsing, connecting or a call into one stderr
// line and exit status 1.
int main(int argc, char** argv) try {
    const Settings settings = parse(argc, argv);
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // These claims are signed into the bearer token for the gateway and passed as raw JSON to
    // Direct, so both paths run under the same subject and role. The token expires 7200 seconds
    // after start.
    const json claims = {{"sub", "00000000-0000-4000-8000-00000000bec4"},
                         {"role", "authenticated"},
                         {"aud", "authenticated"},
                         {"iat", now},
                         {"exp", now + 7200}};
    const std::string token = hs256(claims, settings.jwtSecret);
    auto calls = catalogue();
    // The filter is a substring test on the catalogue name with its suffix included, so --only
    // fail keeps just studentranking_py#fail.
    if (!settings.only.empty()) {
        std::erase_if(calls,
                      [&](const Call& c) { return c.name.find(settings.only) == c.name.npos; });
    }

    Gateway gateway(settings, token);
    Direct direct(settings.db, claims.dump());

    std::printf("%-38s %9s %9s %9s %9s %9s\n", "rpc", "http p50", "http p95", "sql p50", "sql p95",
                "overhead");
    double worstP95 = 0;
    std::vector<double> overheads;
    for (const auto& call : calls) {
        // Warm-up calls on both paths are not timed, and their outcomes are ignored.
        for (int i = 0; i < settings.warmup; ++i) {
            gateway.call(call);
            direct.call(call);
        }
        std::vector<double> http, sql;
        int failures = 0;
        // Each sample times one gateway call and then one direct call, so both paths see the same
        // moment's load; failures on either path add to one count.
        for (int i = 0; i < settings.samples; ++i) {
            auto start = Clock::now();
            if (gateway.call(call) != 200) ++failures;
            http.push_back(elapsedMs(start));
            start = Clock::now();
            if (!direct.call(call)) ++failures;
            sql.push_back(elapsedMs(start));
        }
        const Stats h = summarise(http), d = summarise(sql);
        worstP95 = std::max(worstP95, h.p95);
        // The overhead can be negative when the direct p50 is the slower one.
        overheads.push_back(h.p50 - d.p50);
        std::printf("%-38s %8.2fms %8.2fms %8.2fms %8.2fms %8.2fms%s\n", call.name.c_str(), h.p50,
                    h.p95, d.p50, d.p95, h.p50 - d.p50,
                    failures ? (" (" + std::to_string(failures) + " failed)").c_str() : "");
    }
    // The median overhead is the p50 of the per-RPC differences, computed through summarise.
    std::printf("worst http p95: %.2f ms; median gateway overhead (p50 http - p50 sql): %.2f ms\n",
                worstP95, summarise(overheads).p50);

    // Load: every client walks the catalogue round-robin on its own kept-alive connection.
    std::atomic<long> ok{0}, errors{0};
    // Guards all, which each thread appends to once when it ends.
    std::mutex merge;
    std::vector<double> all;
    // Every thread checks the same deadline before each call. A call begun just before the
    // deadline still runs to its end, so the run can last a little past the set seconds.
    const auto deadline = Clock::now() + std::chrono::seconds(settings.seconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < settings.clients; ++c) {
        threads.emplace_back([&, c] {
            // Each thread builds its own Gateway, so no client or connection is shared across
            // threads.
            Gateway client(settings, token);
            std::vector<double> mine;
            // Starting at index c spreads the clients over the catalogue: with all 37 entries,
            // client 0 begins at fetch_enrollment_years and client 40 at index 3, fetch_ycd.
            for (size_t i = c; Clock::now() < deadline; ++i) {
                const auto start = Clock::now();
                const int status = client.call(calls[i % calls.size()]);
                // Failed requests are timed too and go into the same latency list as the
                // successful ones.
                mine.push_back(elapsedMs(start));
                (status == 200 ? ok : errors)++;
            }
            std::lock_guard<std::mutex> lock(merge);
            all.insert(all.end(), mine.begin(), mine.end());
        });
    }
    for (auto& t : threads) t.join();
    // The load percentiles cover every request of every client, errors included.
    const Stats load = summarise(all);
    // The rate divides all requests by the configured seconds, not by the measured wall time.
    std::printf(
        "load: %d clients for %d s: %ld ok, %ld errors, %.0f requests/s, p50 %.2f ms, "
        "p95 %.2f ms, p99 %.2f ms\n",
        settings.clients, settings.seconds, ok.load(), errors.load(),
        (ok + errors) / static_cast<double>(settings.seconds), load.p50, load.p95, load.p99);
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "rpc_bench: %s\n", e.what());
    return 1;
}
