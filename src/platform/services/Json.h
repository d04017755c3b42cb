#pragma once
// JSON conventions for save records.
//
// A record is a struct with public fields that describes them once:
//
//     struct KeyState {
//         int id = 0;
//         int amount = 0;
//         template <class V> void Reflect(V& v) { v("id", id); v("amount", amount); }
//     };
//
// Writing: compact, members in declaration order, texts never null, absent
// lists as []. Reading: absent (or null) members keep the default, an empty
// array equals an absent one, a list may come back as an object with integer
// keys (as the cloud database returns sparse arrays), numbers may be integer
// or fractional. A value of the wrong type, or a number that does not fit the
// field, is a parse error: ReadRecord returns false with a message; it never
// throws to its caller and never reaches undefined behaviour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/services/Log.h"

namespace hellhand::platform {

using Json = nlohmann::ordered_json;

struct JsonReadError {
    std::string message;
};

namespace json_detail {

// Detects `template <class V> void Reflect(V&)` by probing with a writer.
struct ProbeVisitor {
    template <class F>
    void operator()(const char*, F&) {}
};
template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T,
                  std::void_t<decltype(std::declval<T&>().Reflect(std::declval<ProbeVisitor&>()))>>
    : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

[[noreturn]] inline void Fail(const std::string& where, const std::string& what) {
    throw JsonReadError{where + ": " + what};
}

// ---- writing

// The double whose shortest text is the shortest text that reads back as `f`,
// so 0.6f is written as 0.6 rather than 0.6000000238418579.
double ShortestFloat(float f);

template <class T>
Json WriteValue(const T& v);

struct Writer {
    Json* out;
    template <class F>
    void operator()(const char* name, const F& field) {
        (*out)[name] = WriteValue(field);
    }
};

template <class T>
Json WriteValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(v);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        // NaN and infinities have no JSON form; a finite value always does.
        if (!std::isfinite(v)) return Json(0);
        if constexpr (std::is_same_v<T, float>) return Json(ShortestFloat(v));
        return Json(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(v);
    } else if constexpr (IsVector<T>::value) {
        Json arr = Json::array();
        for (const auto& e : v) arr.push_back(WriteValue(e));
        return arr;
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if (!v) return WriteValue(E{});  // an empty slot is written as a default record
        return WriteValue(*v);
    } else {
        static_assert(HasReflect<T>::value, "field type has no JSON form");
        Json obj = Json::object();
        Writer w{&obj};
        const_cast<T&>(v).Reflect(w);  // the writer only reads
        return obj;
    }
}

// ---- reading

template <class T>
void ReadValue(const Json& j, T& v, const std::string& where);

struct Reader {
    const Json* in;
    const std::string* where;
    template <class F>
    void operator()(const char* name, F& field) {
        auto it = in->find(name);
        if (it == in->end() || it->is_null()) return;  // absent keeps the default
        ReadValue(*it, field, *where + "." + name);
    }
};

template <class I>
I ReadInteger(const Json& j, const std::string& where) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
                Fail(where, "number out of range");
            return static_cast<I>(u);
        }
        auto s = j.get<std::int64_t>();
        if (s < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            s > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
            Fail(where, "number out of range");
        return static_cast<I>(s);
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (!std::isfinite(d)) Fail(where, "number is not finite");
        double t = std::trunc(d);
        if (t < static_cast<double>(std::numeric_limits<I>::min()) ||
            t > static_cast<double>(std::numeric_limits<I>::max()))
            Fail(where, "number out of range");
        return static_cast<I>(t);
    }
    Fail(where, std::string("expected a number, found ") + j.type_name());
}

// A list may arrive as an array or as an object keyed "0", "1", ...
inline std::vector<const Json*> ListElements(const Json& j, const std::string& where) {
    std::vector<const Json*> out;
    if (j.is_array()) {
        for (const auto& e : j) out.push_back(&e);
        return out;
    }
    if (j.is_object()) {
        std::vector<std::pair<long long, const Json*>> keyed;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k.empty() || k.size() > 9 || k.find_first_not_of("0123456789") != std::string::npos)
                Fail(where, "expected a list, found an object with key '" + Excerpt(k, 40) + "'");
            keyed.emplace_back(std::stoll(k), &it.value());
        }
        std::sort(keyed.begin(), keyed.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [k, p] : keyed) out.push_back(p);
        return out;
    }
    Fail(where, std::string("expected a list, found ") + j.type_name());
}

template <class T>
void ReadValue(const Json& j, T& v, const std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean())
            Fail(where, std::string("expected true or false, found ") + j.type_name());
        v = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        v = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j, where));
    } else if constexpr (std::is_integral_v<T>) {
        v = ReadInteger<T>(j, where);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) Fail(where, std::string("expected a number, found ") + j.type_name());
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            Fail(where, "number out of range");
        v = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Fail(where, std::string("expected a text, found ") + j.type_name());
        v = j.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        T out;
        auto elems = ListElements(j, where);
        out.reserve(elems.size());
        for (size_t i = 0; i < elems.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            if constexpr (IsSharedPtr<E>::value) {
                // A null entry of a list of records keeps its place as an empty slot.
                if (elems[i]->is_null()) {
                    out.push_back(nullptr);
                    continue;
                }
                auto e = std::make_shared<typename E::element_type>();
                ReadValue(*elems[i], *e, at);
                out.push_back(std::move(e));
            } else {
                E e{};
                if (!elems[i]->is_null()) ReadValue(*elems[i], e, at);
                out.push_back(std::move(e));
            }
        }
        v = std::move(out);
    } else if constexpr (IsSharedPtr<T>::value) {
        auto e = std::make_shared<typename T::element_type>();
        ReadValue(j, *e, where);
        v = std::move(e);
    } else {
        static_assert(HasReflect<T>::value, "field type has no JSON form");
        if (!j.is_object()) Fail(where, std::string("expected an object, found ") + j.type_name());
        Reader r{&j, &where};
        v.Reflect(r);
    }
}

}  // namespace json_detail

// Record → JSON value (members in declaration order).
template <class T>
Json ToJson(const T& record) {
    return json_detail::WriteValue(record);
}

// Record → compact JSON text.
template <class T>
std::string WriteRecord(const T& record) {
    return ToJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// JSON value → record. On failure `out` may be partly filled; callers read
// into a fresh object. Returns false and sets `error` on any mismatch.
template <class T>
bool FromJson(const Json& j, T& out, std::string* error = nullptr) {
    try {
        json_detail::ReadValue(j, out, "$");
        return true;
    } catch (const JsonReadError& e) {
        if (error) *error = e.message;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return false;
}

// Parses text without throwing; nullopt and a message for bad JSON.
std::optional<Json> ParseJson(const std::string& text, std::string* error = nullptr);

// JSON text → record.
template <class T>
bool ReadRecord(const std::string& text, T& out, std::string* error = nullptr) {
    auto j = ParseJson(text, error);
    if (!j) return false;
    return FromJson(*j, out, error);
}

// Compact text of a JSON value.
std::string Dump(const Json& j);

}  // namespace hellhand::platform
