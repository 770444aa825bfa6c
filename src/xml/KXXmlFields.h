// The language in which a body is described. One description drives both the writer and the reader:
//
//     void Describe(XmlFields& v, AlarmInfo& r)
//     {
//         v.Number("alarm-type", r.alarmType, kIfSet);
//         v.Group("origin", [&](XmlFields& origin) { origin.Text("name", r.name); });
//     }
//
// A description is run on a const record when writing, so it must change the record only through `v` or
// while v.IsReading(). Reading leaves a field alone when its element is missing or has no text.
#pragma once

#include "runtime/KXFunctionRef.h"
#include "runtime/KXText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

class TiXmlNode;

namespace kx {

enum class XmlResult {
    Ok,
    Empty,     ///< there is no body
    Lacking,   ///< well-formed, but without the root, header, content or element that it needs
    Rejected,  ///< a list or data that its field cannot hold
    Malformed, ///< not XML that we parse
};

using XmlRules = unsigned;
constexpr XmlRules kAlways = 0;
constexpr XmlRules kIfSet = 1 << 0;          ///< left out when 0, empty or without children
constexpr XmlRules kWriteOnly = 1 << 1;      ///< for the peer; never read back
constexpr XmlRules kReadOnly = 1 << 2;       ///< accepted, but never written
constexpr XmlRules kRequired = 1 << 3;       ///< reading stops with Lacking when it is missing
constexpr XmlRules kZeroIfMissing = 1 << 4;  ///< Number: a missing element reads as 0
constexpr XmlRules kAsSigned = 1 << 5;       ///< Number: an unsigned field that peers know as signed
constexpr XmlRules kAnySibling = 1 << 6;     ///< List: every element behind the first entry is an entry
constexpr XmlRules kRejectOverflow = 1 << 7; ///< List: too many entries fail instead of being dropped

/// Every character of a number's text counts.
constexpr size_t kWholeNumberText = SIZE_MAX;

/// The children of one element, being written or being read. After a failure nothing more happens.
class XmlFields {
public:
    using Description = FunctionRef<void(XmlFields&)>;

    /// Appends what `describe` names to `parent`. Returns 0 or -1.
    static int Write(TiXmlNode& parent, Description describe);
    /// A number is read from the first `numberText` characters of its text alone.
    static XmlResult Read(const TiXmlNode& parent, Description describe,
                          size_t numberText = kWholeNumberText);

    bool IsReading() const { return m_out == nullptr; }
    /// For a record or a body that the description finds unfit.
    void Fail(XmlResult why);

    /// Decimal. What is read saturates at 32 bits; a narrower field keeps the low bits of that.
    template <class Integer> void Number(const char* name, Integer& field, XmlRules rules = kAlways)
    {
        static_assert(std::is_integral_v<Integer> && sizeof(Integer) <= sizeof(uint32_t));
        int64_t value = (rules & kAsSigned) ? static_cast<int32_t>(field) : int64_t{field};
        VisitNumber(name, value, std::is_same_v<Integer, uint32_t> ? UINT32_MAX : INT32_MAX, rules);
        if (IsReading())
            field = static_cast<Integer>(value);
    }

    /// At most the field's width less one, in both directions.
    template <size_t N> void Text(const char* name, char (&field)[N], XmlRules rules = kAlways)
    {
        if (const std::string_view read = VisitText(name, TextOf(field), rules); !read.empty())
            SetText(field, read);
    }

    /// The first `length` bytes of a field. A length that the field cannot have fails.
    template <class Byte, size_t N, class Length>
    void Base64(const char* name, Byte (&data)[N], Length& length, XmlRules rules = kAlways)
    {
        static_assert(sizeof(Byte) == 1);
        int64_t size = length;
        VisitBase64(name, data, N, size, rules);
        if (IsReading())
            length = static_cast<Length>(size);
    }

    void Base64(const char* name, std::vector<uint8_t>& data, XmlRules rules = kAlways);

    /// An element with children. When it is missing, `describe` is not run.
    void Group(const char* name, Description describe, XmlRules rules = kAlways);

    /// A group that holds a record with a Describe of its own.
    template <class Nested> void Record(const char* name, Nested& record, XmlRules rules = kAlways)
    {
        const auto describe = [&](XmlFields& v) { Describe(v, record); };
        Group(name, describe, rules);
    }

    /// One element for each entry; `describe` takes (XmlFields&, Entry&). Writes the first `count`
    /// entries that exist, none for a negative count. Reads as many as fit and sets `count` to that.
    template <class Entry, size_t N, class Count, class F>
    void List(const char* name, Entry (&entries)[N], Count& count, F describe, XmlRules rules = kAlways)
    {
        const auto inUse = static_cast<size_t>(std::max<int64_t>(count, 0));
        const size_t visited = VisitList(name, inUse, N, rules,
                                         [&](XmlFields& v, size_t index) { describe(v, entries[index]); });
        if (IsReading() && Applies(rules))
            count = static_cast<Count>(visited);
    }

    /// As above; the list grows with the elements that are really there, up to `capacity`.
    template <class Entry, class F>
    void List(const char* name, std::vector<Entry>& entries, size_t capacity, F describe,
              XmlRules rules = kAlways)
    {
        VisitList(name, entries.size(), capacity, rules, [&](XmlFields& v, size_t index) {
            describe(v, index < entries.size() ? entries[index] : entries.emplace_back());
        });
    }

private:
    XmlFields(TiXmlNode* out, const TiXmlNode* in, XmlResult& result, size_t numberText)
        : m_out(out), m_in(in), m_result(result), m_numberText(numberText)
    {}
    /// Of a child element, read or written as this one is.
    XmlFields Child(TiXmlNode* out, const TiXmlNode* in) const
    {
        return XmlFields(out, in, m_result, m_numberText);
    }

    bool Applies(XmlRules rules) const;
    /// Writes `text`, or returns the text read.
    std::string_view VisitText(const char* name, std::string_view text, XmlRules rules);
    void VisitNumber(const char* name, int64_t& value, int64_t max, XmlRules rules);
    void VisitBase64(const char* name, void* data, size_t capacity, int64_t& size, XmlRules rules);
    size_t VisitList(const char* name, size_t count, size_t capacity, XmlRules rules,
                     FunctionRef<void(XmlFields&, size_t)> describe);

    TiXmlNode* m_out;
    const TiXmlNode* m_in;
    XmlResult& m_result; ///< shared by the whole body
    size_t m_numberText; ///< likewise
};

} // namespace kx
