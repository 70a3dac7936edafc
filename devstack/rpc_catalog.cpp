/*
 * Reads the overloads of a public SQL function by name and builds the SQL that calls one of them.
 * loadRpcOverloads turns each catalog row into an RpcFunction with its input parameters, which of
 * them have defaults, and its result kind. resolveRpc picks the single overload the argument names
 * fit. buildRpcCall then writes a named-argument call whose result comes back as one text value.
 */
#include "rpc_catalog.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace devstack {

namespace {
// One row per overload: its input parameters as JSON (name, type, default), the number of
// defaults and the kind of result.
constexpr const char* kOverloadsQuery = R"SQL(
SELECT (SELECT coalesce(json_agg(json_build_object('name', a.name, 'type', format_type(a.type, NULL))
                                 ORDER BY a.ord), '[]')
          FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[]),
                      coalesce(p.proargmodes::text[],
                               array_fill('i'::text, ARRAY[cardinality(coalesce(p.proallargtypes, p.proargtypes::oid[]))])),
                      coalesce(p.proargnames,
                               array_fill(''::text, ARRAY[cardinality(coalesce(p.proallargtypes, p.proargtypes::oid[]))])))
               WITH ORDINALITY AS a(type, mode, name, ord)
         WHERE a.mode IN ('i', 'b', 'v'))::text,
       p.pronargdefaults,
       p.proretset,
       t.typname
  FROM pg_proc p
  JOIN pg_namespace n ON n.oid = p.pronamespace
  JOIN pg_type t ON t.oid = p.prorettype
 WHERE n.nspname = 'public' AND p.proname = $1 AND p.prokind = 'f'
)SQL";

RpcResultKind resultKindOf(bool returnsSet, const std::string& typeName) {
    // The set check comes first, so a function returning setof json is aggregated as a set.
    if (returnsSet) return RpcResultKind::set;
    if (typeName == "json" || typeName == "jsonb") return RpcResultKind::json;
    if (typeName == "void") return RpcResultKind::voidResult;
    return RpcResultKind::scalar;
}
}  // namespace

std::vector<RpcFunction> loadRpcOverloads(PgConnection& connection, const std::string& name) {
    const auto rows = connection.exec(kOverloadsQuery, {name});
    std::vector<RpcFunction> overloads;
    for (int row = 0; row < rows.rows(); ++row) {
        RpcFunction function;
        function.name = name;
        // Parameters without names arrive with an empty name, because the query fills missing
        // proargnames with empty strings.
        const auto parameters = nlohmann::json::parse(rows.text(row, 0));
        const int defaults = std::stoi(rows.text(row, 1));
        const int count = static_cast<int>(parameters.size());
        for (int i = 0; i < count; ++i) {
            function.parameters.push_back({parameters[i]["name"].get<std::string>(),
                                           parameters[i]["type"].get<std::string>(),
                                           i >= count - defaults});
        }
        // proretset arrives as the text "t" or "f".
        function.resultKind = resultKindOf(rows.text(row, 2) == "t", rows.text(row, 3));
        overloads.push_back(std::move(function));
    }
    return overloads;
}

RpcResolution resolveRpc(const std::vector<RpcFunction>& overloads,
                         const std::set<std::string>& keys) {
    RpcResolution resolution;
    int matches = 0;
    for (const auto& function : overloads) {
        std::set<std::string> names;
        bool requiredGiven = true;
        for (const auto& parameter : function.parameters) {
            names.insert(parameter.name);
            // An overload fits when every parameter without a default was given and every key
            // names one of its parameters. When two overloads fit, the result is ambiguous and
            // function holds the last of them.
            if (!parameter.hasDefault && !keys.count(parameter.name)) requiredGiven = false;
        }
        bool keysKnown = true;
        for (const auto& key : keys) keysKnown = keysKnown && names.count(key);
        if (requiredGiven && keysKnown) {
            ++matches;
            resolution.function = function;
        }
    }
    resolution.match = matches == 1  ? RpcMatch::found
                       : matches > 1 ? RpcMatch::ambiguous
                                     : RpcMatch::notFound;
    return resolution;
}

bool isPlainIdentifier(const std::string& name) {
    // 63 is PostgreSQL's default identifier length limit. The first character must be a letter or
    // underscore, and the rest letters, digits or underscores.
    if (name.empty() || name.size() > 63) return false;
    if (!(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    return true;
}

std::string quoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        // Embedded double quotes are doubled: a"b becomes "a""b".
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

std::string buildRpcCall(const RpcFunction& function, const std::vector<std::string>& keys) {
    std::string call = "public." + quoteIdentifier(function.name) + "(";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string type;
        for (const auto& parameter : function.parameters) {
            if (parameter.name == keys[i]) type = parameter.type;
        }
        if (i) call += ", ";
        // Each argument is bound as text and cast to its declared type. For example, keys x and y
        // typed integer and text give "x" => $1::integer, "y" => $2::text.
        call += quoteIdentifier(keys[i]) + " => $" + std::to_string(i + 1) + "::" + type;
    }
    call += ")";
    switch (function.resultKind) {
        case RpcResultKind::json:
            // The json result is cast to text so the function's own JSON passes through unchanged.
            return "SELECT (" + call + ")::text";
        case RpcResultKind::set:
            // json_agg gives NULL over no rows, so coalesce makes an empty set come back as [].
            return "SELECT coalesce(json_agg(rpc_row), '[]')::text FROM " + call + " AS rpc_row";
        case RpcResultKind::voidResult:
            return "SELECT " + call;
        case RpcResultKind::scalar:
            break;
    }
    // Scalars are converted with to_json, so a text result comes back as a quoted JSON string.
    return "SELECT to_json(" + call + ")::text";
}

}  // namespace devstack
