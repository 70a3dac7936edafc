/*
 * Maps a SQLSTATE to an HTTP status in a fixed order: exact codes first, then PT codes that carry
 * their own status, then the two-character class, and 400 for anything else.
 */
#include "postgrest_status.h"

#include <map>

namespace devstack {

int postgrestStatusFor(const std::string& sqlstate, bool authenticated) {
    static const std::map<std::string, int> exact = {
        {"23503", 409}, {"23505", 409}, {"25006", 405}, {"53400", 500},
        {"P0001", 400}, {"42883", 404}, {"42P01", 404}, {"42P17", 500},
    };
    // Insufficient privilege gives 403 for a signed-in role and 401 for anon.
    if (sqlstate == "42501") return authenticated ? 403 : 401;
    if (auto it = exact.find(sqlstate); it != exact.end()) return it->second;
    if (sqlstate.size() != 5) return 500;
    const std::string sqlClass = sqlstate.substr(0, 2);
    if (sqlClass == "PT") {
        // "PT404" gives 404. Digits outside 100..599, or non-digits (where atoi yields 0), fall
        // back to 500.
        const int custom = std::atoi(sqlstate.c_str() + 2);
        return custom >= 100 && custom <= 599 ? custom : 500;
    }
    static const std::map<std::string, int> byClass = {
        {"08", 503}, {"09", 500}, {"0L", 403}, {"0P", 403}, {"25", 500}, {"28", 403}, {"2D", 500},
        {"38", 500}, {"39", 500}, {"3B", 500}, {"40", 500}, {"53", 503}, {"54", 500}, {"55", 500},
        {"57", 500}, {"58", 500}, {"F0", 500}, {"HV", 500}, {"P0", 500}, {"XX", 500},
    };
    if (auto it = byClass.find(sqlClass); it != byClass.end()) return it->second;
    return 400;
}

}  // namespace devstack
