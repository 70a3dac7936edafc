/*
 * Parses JSON text through nlohmann's SAX interface into an ordered Json, with LinearBuilder
 * keeping a stack of open containers. Each start event pushes a container, and each end event pops
 * it and adds it to its parent. Scalars are added to the innermost container, and a value finished
 * with no open parent becomes the root. readJson then turns a depth refusal or a parse error into
 * an Error carrying a JsonFault code.
 */
#include "core/json_reader.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace zenmark {

namespace {

using Members = Json::object_t::Container;

// Builds the value from the parser's events. nlohmann's own builder inserts each key with a
// linear search through the object, so an object of n keys costs n² comparisons; here every
// open object keeps a hash of its keys instead.
class LinearBuilder {
  public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return add(Json(value)); }
    bool string(string_t& value) { return add(Json(std::move(value))); }
    bool binary(binary_t& value) { return add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(string_t& name) {
        // The name waits in the innermost open object until its value arrives through add.
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // Only the first error message is kept, and returning false stops the parse.
        if (failure_.isEmpty()) failure_ = QString::fromUtf8(error.what());
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    const QString& failure() const { return failure_; }
    Json take() { return std::move(root_); }

  private:
    struct Open {
        Json value;
        std::string key;  // the member's name while its value is being read
        std::unordered_map<std::string, std::size_t> places;
    };

    bool open(Json container) {
        // The 65th nested container is refused. Returning false aborts sax_parse, and tooDeep_
        // tells readJson why it stopped.
        if (int(open_.size()) >= maxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(Open{std::move(container), {}, {}});
        return true;
    }

    bool close() {
        Json done = std::move(open_.back().value);
        open_.pop_back();
        return add(std::move(done));
    }

    bool add(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Open& parent = open_.back();
        if (parent.value.is_array()) {
            parent.value.get_ref<Json::array_t&>().push_back(std::move(value));
            return true;
        }
        auto& members = static_cast<Members&>(parent.value.get_ref<Json::object_t&>());
        // places maps each key to its index in members. The first occurrence appends, and a repeat
        // overwrites the value at the first index, so {"a":1,"b":2,"a":3} yields a = 3 followed by
        // b = 2.
        const auto [place, isNew] = parent.places.try_emplace(parent.key, members.size());
        if (isNew)
            members.emplace_back(std::move(parent.key), std::move(value));
        else
            members[place->second].second = std::move(value);
        return true;
    }

    std::vector<Open> open_;
    Json root_;
    bool tooDeep_ = false;
    QString failure_;
};

}  // namespace

Result<Json> readJson(const QByteArray& text) {
    LinearBuilder builder;
    const bool complete = Json::sax_parse(text.constBegin(), text.constEnd(), &builder);
    // This is checked before complete because a depth refusal also makes sax_parse return false,
    // and this way it is reported as too deep rather than invalid.
    if (builder.tooDeep())
        return Error{QStringLiteral("JSON nested deeper than %1 levels").arg(maxJsonDepth), 0,
                     QString::fromLatin1(JsonFault::tooDeep)};
    if (!complete)
        return Error{QStringLiteral("Invalid JSON: ") + builder.failure(), 0,
                     QString::fromLatin1(JsonFault::invalid)};
    return builder.take();
}

}  // namespace zenmark
