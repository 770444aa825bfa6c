#include "xml/KXXmlFields.h"

#include "runtime/KXBase64.h"
#include "xml/KXXmlDocument.h"

#include <tinyxml.h>

#include <memory>
#include <string>

namespace kx {
namespace {

/// White space, one sign and the digits up to the first other character; 0 without any.
int64_t ParseDecimal(std::string_view text, int64_t max)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+'))
        text.remove_prefix(1);

    int64_t magnitude = 0;
    for (const char digit : text.substr(0, text.find_first_not_of("0123456789")))
        magnitude = std::min<int64_t>(magnitude * 10 + (digit - '0'), UINT32_MAX);
    return std::clamp<int64_t>(negative ? -magnitude : magnitude, INT32_MIN, max);
}

} // namespace

int XmlFields::Write(TiXmlNode& parent, Description describe)
{
    XmlResult result = XmlResult::Ok;
    XmlFields fields(&parent, nullptr, result, kWholeNumberText);
    describe(fields);
    return result == XmlResult::Ok ? 0 : -1;
}

XmlResult XmlFields::Read(const TiXmlNode& parent, Description describe, size_t numberText)
{
    XmlResult result = XmlResult::Ok;
    XmlFields fields(nullptr, &parent, result, numberText);
    describe(fields);
    return result;
}

void XmlFields::Fail(XmlResult why)
{
    if (m_result == XmlResult::Ok)
        m_result = why;
}

bool XmlFields::Applies(XmlRules rules) const
{
    return m_result == XmlResult::Ok && !(rules & (IsReading() ? kWriteOnly : kReadOnly));
}

std::string_view XmlFields::VisitText(const char* name, std::string_view text, XmlRules rules)
{
    if (!Applies(rules))
        return {};
    if (IsReading()) {
        const std::string_view read = XmlGetChildText(*m_in, name);
        if (read.empty() && (rules & kRequired))
            Fail(XmlResult::Lacking);
        return read;
    }
    if ((!text.empty() || !(rules & kIfSet)) && XmlAddTextElement(*m_out, name, text) != 0)
        Fail(XmlResult::Rejected);
    return {};
}

void XmlFields::VisitNumber(const char* name, int64_t& value, int64_t max, XmlRules rules)
{
    if (!IsReading()) {
        if (value != 0 || !(rules & kIfSet))
            VisitText(name, std::to_string(value), rules);
        return;
    }
    const std::string_view read = VisitText(name, {}, rules);
    if (Applies(rules) && (!read.empty() || (rules & kZeroIfMissing)))
        value = ParseDecimal(read.substr(0, m_numberText), max);
}

void XmlFields::VisitBase64(const char* name, void* data, size_t capacity, int64_t& size, XmlRules rules)
{
    if (!IsReading()) {
        if (size < 0 || static_cast<uint64_t>(size) > capacity)
            Fail(XmlResult::Rejected);
        else
            VisitText(name, Base64Encode(data, static_cast<size_t>(size)), rules);
        return;
    }
    const std::string_view read = VisitText(name, {}, rules);
    if (read.empty())
        return;
    if (const auto decoded = Base64Decode(read, data, capacity))
        size = static_cast<int64_t>(*decoded);
    else
        Fail(XmlResult::Rejected);
}

void XmlFields::Base64(const char* name, std::vector<uint8_t>& data, XmlRules rules)
{
    if (IsReading() && Applies(rules))
        data.resize(Base64DecodedSize(XmlGetChildText(*m_in, name)));
    auto size = static_cast<int64_t>(data.size());
    VisitBase64(name, data.data(), data.size(), size, rules);
}

void XmlFields::Group(const char* name, Description describe, XmlRules rules)
{
    if (!Applies(rules))
        return;
    if (IsReading()) {
        XmlFields children = Child(nullptr, m_in->FirstChildElement(name));
        if (children.m_in != nullptr)
            describe(children);
        else if (rules & kRequired)
            Fail(XmlResult::Lacking);
        return;
    }
    auto element = std::make_unique<TiXmlElement>(name);
    XmlFields children = Child(element.get(), nullptr);
    describe(children);
    if (m_result == XmlResult::Ok && (!element->NoChildren() || !(rules & kIfSet)))
        m_out->LinkEndChild(element.release());
}

size_t XmlFields::VisitList(const char* name, size_t count, size_t capacity, XmlRules rules,
                            FunctionRef<void(XmlFields&, size_t)> describe)
{
    if (!Applies(rules))
        return 0;

    size_t index = 0;
    bool overflow = count > capacity;
    if (IsReading()) {
        const TiXmlElement* element = m_in->FirstChildElement(name);
        for (; element != nullptr && index < capacity; ++index) {
            XmlFields entry = Child(nullptr, element);
            describe(entry, index);
            element =
                (rules & kAnySibling) ? element->NextSiblingElement() : element->NextSiblingElement(name);
        }
        overflow = element != nullptr;
    } else {
        const auto describeEntry = [&](XmlFields& entry) { describe(entry, index); };
        for (; index < std::min(count, capacity); ++index)
            Group(name, describeEntry, rules);
    }
    if (overflow && (rules & kRejectOverflow))
        Fail(XmlResult::Rejected);
    return index;
}

} // namespace kx
