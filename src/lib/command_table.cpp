/*
 * Decodes an operation's JSON arguments into C++ values and words the error when one is missing or
 * unusable. The typed readers ask `find` for their key, check the JSON type, and hand a complaint
 * to `invalid`, which puts the record prefix before the key. The error string is the shared state:
 * once it is set, `find` yields nothing and the remaining reads fall through to defaults, so the
 * text describes the earliest bad key in call order. A returned default therefore means something
 * only after `failed()` has been seen to be false.
 */
#include "lib/command_table.h"

#include <cmath>
#include <utility>
#include <limits>

namespace hv {
namespace {

// A function-local static, because a reader stores a pointer to its arguments and a temporary
// empty object would be gone once the constructor returned.
const json& empty_object() {
    static const json e = json::object();
    return e;
}

// How a JSON value is named in an argument error, with the value where it helps.
std::string describe(const json& v) {
    // Whole numbers have two JSON types, since the parser stores 5 as unsigned and -5 as signed;
    // both are worded as "integer" so the page sees no difference.
    switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case json::value_t::number_integer: return "integer `" + std::to_string(v.get<int64_t>()) + "`";
    case json::value_t::number_unsigned: return "integer `" + std::to_string(v.get<uint64_t>()) + "`";
    case json::value_t::number_float: return "floating point `" + v.dump() + "`";
    case json::value_t::string: return "string " + v.dump();
    case json::value_t::array: return "sequence";
    case json::value_t::object: return "map";
    default: return "value";
    }
}

// For a value of the wrong JSON type: `true` read as i32 gives "invalid type: boolean `true`,
// expected i32".
std::string wrong_type(const json& v, const char* want) {
    return "invalid type: " + describe(v) + ", expected " + want;
}

// For a whole number that does not fit: 3000000000 read as i32 gives "invalid value: integer
// `3000000000`, expected i32".
std::string out_of_range(const json& v, const char* want) {
    return "invalid value: " + describe(v) + ", expected " + want;
}

// Reads an integer-valued JSON number into [lo, hi]; sets `why` on failure.
template <class T>
std::optional<T> read_int(const json& v, const char* want, std::string& why) {
    // This test must come first: is_number_integer() is also true for unsigned values, and reading
    // one above the int64_t maximum as int64_t would turn it negative. For uint32_t, 4294967295
    // passes and 4294967296 is refused.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(u);
        why = out_of_range(v, want);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max()) return static_cast<T>(i);
        } else {
            // The sign is checked before the cast, because -1 cast to uint64_t becomes
            // 18446744073709551615, which would pass as a valid uint64_t.
            if (i >= 0 && static_cast<uint64_t>(i) <= std::numeric_limits<T>::max()) return static_cast<T>(i);
        }
        why = out_of_range(v, want);
        return std::nullopt;
    }
    // Floats end here even when they are whole: 1.0 is refused as "invalid type: floating point
    // `1.0`, expected i32".
    why = wrong_type(v, want);
    return std::nullopt;
}

}  // namespace

ArgReader::ArgReader(std::string_view command, const json& args) : ArgReader(command, args, {}) {}

// Keeps only a pointer to `args`, so that JSON must outlive the reader. Anything but an object,
// null included, is read as an empty object: required keys are then reported missing and optional
// ones count as absent.
ArgReader::ArgReader(std::string_view command, const json& args, std::string prefix)
    : m_command(command), m_args(args.is_object() ? &args : &empty_object()), m_prefix(std::move(prefix)) {}

std::string ArgReader::wrong_type_text(const json& v, const char* want) { return wrong_type(v, want); }

const json* ArgReader::find(const char* key, bool required) {
    if (failed()) return nullptr;
    auto it = m_args->find(key);
    if (it == m_args->end()) {
        if (required) m_error = "command " + m_command + " missing required key " + m_prefix + key;
        return nullptr;
    }
    // Null counts as absent only for an optional key. For a required one it is returned, so
    // `integer` can report "invalid type: null, expected i32" while `any` accepts it as a value.
    if (it->is_null() && !required) return nullptr;
    return &*it;
}

void ArgReader::invalid_at(const std::string& key, const std::string& why) {
    if (failed()) return;
    m_error = "invalid args `" + key + "` for command `" + m_command + "`: " + why;
}

// Forms the whole body of a required integer reader. When `find` returns null the error is already
// stored, so only a failed conversion has to call `invalid`.
#define HV_READ_INT(T, want, key, fallback)                     \
    const json* v = find(key, true);                            \
    if (!v) return fallback;                                    \
    std::string why;                                            \
    auto r = read_int<T>(*v, want, why);                        \
    if (!r) { invalid(key, why); return fallback; }             \
    return *r;

int32_t ArgReader::integer(const char* key) { HV_READ_INT(int32_t, "i32", key, 0) }
uint32_t ArgReader::unsigned32(const char* key) { HV_READ_INT(uint32_t, "u32", key, 0) }
uint64_t ArgReader::unsigned64(const char* key) { HV_READ_INT(uint64_t, "u64", key, 0) }

// The optional variant returns nullopt both for an absent or null key and for a refused value;
// `failed()` tells the two apart.
#define HV_READ_OPT_INT(T, want, key)                           \
    const json* v = find(key, false);                           \
    if (!v) return std::nullopt;                                \
    std::string why;                                            \
    auto r = read_int<T>(*v, want, why);                        \
    if (!r) { invalid(key, why); return std::nullopt; }         \
    return r;

std::optional<int32_t> ArgReader::opt_integer(const char* key) { HV_READ_OPT_INT(int32_t, "i32", key) }
std::optional<uint32_t> ArgReader::opt_unsigned32(const char* key) { HV_READ_OPT_INT(uint32_t, "u32", key) }
std::optional<uint64_t> ArgReader::opt_unsigned64(const char* key) { HV_READ_OPT_INT(uint64_t, "u64", key) }

#undef HV_READ_INT
#undef HV_READ_OPT_INT

float ArgReader::real(const char* key) {
    const json* v = find(key, true);
    if (!v) return 0.0f;
    // Whole numbers are accepted too, so 3 reads as 3.0f. Float precision applies: 16777217 comes
    // out as 16777216.
    if (!v->is_number()) { invalid(key, wrong_type(*v, "f32")); return 0.0f; }
    return v->get<float>();
}

std::optional<float> ArgReader::opt_real(const char* key) {
    const json* v = find(key, false);
    if (!v) return std::nullopt;
    if (!v->is_number()) { invalid(key, wrong_type(*v, "f32")); return std::nullopt; }
    return v->get<float>();
}

double ArgReader::number(const char* key) {
    const json* v = find(key, true);
    if (!v) return 0.0;
    if (!v->is_number()) { invalid(key, wrong_type(*v, "f64")); return 0.0; }
    return v->get<double>();
}

std::optional<double> ArgReader::opt_number(const char* key) {
    const json* v = find(key, false);
    if (!v) return std::nullopt;
    if (!v->is_number()) { invalid(key, wrong_type(*v, "f64")); return std::nullopt; }
    return v->get<double>();
}

bool ArgReader::boolean(const char* key) {
    const json* v = find(key, true);
    if (!v) return false;
    if (!v->is_boolean()) { invalid(key, wrong_type(*v, "a boolean")); return false; }
    return v->get<bool>();
}

std::optional<bool> ArgReader::opt_boolean(const char* key) {
    const json* v = find(key, false);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) { invalid(key, wrong_type(*v, "a boolean")); return std::nullopt; }
    return v->get<bool>();
}

std::string ArgReader::text(const char* key) {
    const json* v = find(key, true);
    if (!v) return {};
    if (!v->is_string()) { invalid(key, wrong_type(*v, "a string")); return {}; }
    return v->get<std::string>();
}

std::optional<std::string> ArgReader::opt_text(const char* key) {
    const json* v = find(key, false);
    if (!v) return std::nullopt;
    if (!v->is_string()) { invalid(key, wrong_type(*v, "a string")); return std::nullopt; }
    return v->get<std::string>();
}

std::optional<std::string> ArgReader::opt_choice(const char* key, std::initializer_list<std::string_view> choices) {
    std::optional<std::string> v = opt_text(key);
    // Empty means either an absent key or a type error that `opt_text` has already stored; both
    // are passed on unchanged.
    if (!v) return v;
    std::string expected;
    // The quoted list grows only while comparisons fail, so it is complete exactly when no choice
    // matched. The comparison is case-sensitive.
    for (std::string_view c : choices) {
        if (*v == c) return v;
        expected += (expected.empty() ? "`" : ", `") + std::string(c) + "`";
    }
    invalid(key, "unknown variant `" + *v + "`, expected one of " + expected);
    return std::nullopt;
}

std::vector<std::string> ArgReader::text_list(const char* key) {
    const json* v = find(key, true);
    if (!v) return {};
    if (!v->is_array()) { invalid(key, wrong_type(*v, "a sequence")); return {}; }
    std::vector<std::string> out;
    out.reserve(v->size());
    for (const auto& e : *v) {
        // One bad element discards the whole list, and the error names the list's key, not the
        // element's index.
        if (!e.is_string()) { invalid(key, wrong_type(e, "a string")); return {}; }
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::optional<std::vector<std::string>> ArgReader::opt_text_list(const char* key) {
    // This lookup only tests for presence; `text_list` then finds the key again as a required one,
    // which can no longer be missing or null.
    if (!find(key, false)) return std::nullopt;
    std::vector<std::string> out = text_list(key);
    // An empty list is a valid result, so the error state, not the size, decides whether reading
    // failed.
    if (failed()) return std::nullopt;
    return out;
}

json ArgReader::any(const char* key) {
    // A missing key and an explicit null both return null, but only the missing key stores an
    // error.
    const json* v = find(key, true);
    return v ? *v : json();
}

json ArgReader::opt_any(const char* key) {
    const json* v = find(key, false);
    return v ? *v : json();
}

}  // namespace hv
