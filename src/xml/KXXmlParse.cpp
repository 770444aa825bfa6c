#include "xml/KXXmlParse.h"

#include <tinyxml.h>

#include <string_view>

namespace kx {
namespace {

/// The length of the UTF-8 sequence at the start of `text`, or 0 when it is not a valid one.
size_t Utf8SequenceLength(std::string_view text)
{
    struct Form {
        unsigned char firstMin, firstMax, secondMin, secondMax;
        size_t length;
    };
    static constexpr Form kForms[] = {{0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
                                      {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3},
                                      {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
                                      {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4}};
    const auto within = [&](size_t index, unsigned char min, unsigned char max) {
        return index < text.size() && static_cast<unsigned char>(text[index]) >= min &&
               static_cast<unsigned char>(text[index]) <= max;
    };

    if (within(0, 0x00, 0x7F))
        return 1;
    for (const Form& form : kForms) {
        if (!within(0, form.firstMin, form.firstMax) || !within(1, form.secondMin, form.secondMax))
            continue;
        for (size_t index = 2; index < form.length; ++index)
            if (!within(index, 0x80, 0xBF))
                return 0;
        return form.length;
    }
    return 0;
}

bool IsUtf8(std::string_view text)
{
    while (!text.empty()) {
        const size_t length = Utf8SequenceLength(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

/// TinyXML passes over the mark only in UTF-8, which a body is not once a name was cut within a character.
size_t ByteOrderMarkLength(std::string_view text)
{
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.substr(0, kMark.size()) == kMark ? kMark.size() : 0;
}

// Not <cctype>: the host's locale must have no say in what is let through.
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsAsciiNameChar(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' ||
           c == '.' || c == ':';
}

bool IsNameChar(char c)
{
    return IsAsciiNameChar(c) || static_cast<unsigned char>(c) >= 0x80;
}

/// TinyXML recurses once for each level of nesting, and is quadratic in an element's attributes. This
/// measures both beforehand. It accepts only markup whose extent it sees exactly as TinyXML will, since
/// an end tag that counts here but is swallowed there would hide a level.
class MarkupScan {
public:
    explicit MarkupScan(std::string_view text) : m_rest(text) {}

    bool IsWithinLimits()
    {
        while (CharactersUpTo('<')) {
            if (m_rest.empty())
                return m_depth == 0;
            if (!Markup())
                return false;
        }
        return false;
    }

private:
    bool Markup()
    {
        if (Take("<!--"))
            return SkipPast("-->");
        if (Take("<![CDATA["))
            return SkipPast("]]>");
        if (Take("<?"))
            return StartsWithXml() ? Declaration() : SkipPast(">");
        if (Take("<!"))
            return SkipPast(">");
        if (Take("</"))
            return --m_depth >= 0 && Name() && TakeAfterSpace(">");
        return Take("<") && StartTag();
    }

    bool StartTag()
    {
        if (m_depth == kMaxXmlDepth || !Name())
            return false;
        for (int attributes = 0; attributes <= kMaxXmlAttributes; ++attributes) {
            if (TakeAfterSpace("/>"))
                return true;
            if (Take(">")) {
                ++m_depth;
                return true;
            }
            const char quote = AttributeStart();
            if (quote == '\0' || !CharactersUpTo(quote) || !Take({&quote, 1}))
                return false;
        }
        return false;
    }

    /// TinyXML honours quotes only behind the names that it knows, so values must hold nothing that matters.
    bool Declaration()
    {
        Name();
        while (!TakeAfterSpace("?>") && !Take(">")) {
            const char quote = AttributeStart();
            TakeWhile<IsAsciiNameChar>();
            if (quote == '\0' || !Take({&quote, 1}))
                return false;
        }
        return true;
    }

    /// Takes `name="` and returns the quote, or 0.
    char AttributeStart()
    {
        if (!Name() || !TakeAfterSpace("="))
            return '\0';
        if (TakeAfterSpace("\""))
            return '"';
        return Take("'") ? '\'' : '\0';
    }

    /// TinyXML lets a numeric reference run to the next semicolon, across any markup in between.
    bool CharactersUpTo(char end)
    {
        while (!m_rest.empty() && m_rest.front() != end) {
            if (m_rest.front() != '&' || !Take("&#")) {
                m_rest.remove_prefix(1);
                continue;
            }
            const bool hasDigits = Take("x") ? TakeWhile<IsHexDigit>() : TakeWhile<IsDigit>();
            if (!hasDigits || !Take(";"))
                return false;
        }
        return true;
    }

    bool StartsWithXml() const
    {
        const auto is = [&](size_t index, std::string_view either) {
            return index < m_rest.size() && either.find(m_rest[index]) != std::string_view::npos;
        };
        return is(0, "xX") && is(1, "mM") && is(2, "lL");
    }

    bool Name()
    {
        const char first = m_rest.empty() ? '\0' : m_rest.front();
        return !IsDigit(first) && first != '-' && first != '.' && first != ':' && TakeWhile<IsNameChar>();
    }

    bool Take(std::string_view token)
    {
        if (m_rest.substr(0, token.size()) != token)
            return false;
        m_rest.remove_prefix(token.size());
        return true;
    }

    bool TakeAfterSpace(std::string_view token)
    {
        TakeWhile<IsSpace>();
        return Take(token);
    }

    /// True when it took anything.
    template <bool (*IsWanted)(char)> bool TakeWhile()
    {
        size_t count = 0;
        while (count < m_rest.size() && IsWanted(m_rest[count]))
            ++count;
        m_rest.remove_prefix(count);
        return count > 0;
    }

    bool SkipPast(std::string_view token)
    {
        const size_t position = m_rest.find(token);
        if (position == std::string_view::npos)
            return false;
        m_rest.remove_prefix(position + token.size());
        return true;
    }

    std::string_view m_rest;
    int m_depth = 0;
};

} // namespace

bool XmlParse(const char* text, TiXmlDocument& document)
{
    const std::string_view view = text;
    if (!MarkupScan(view).IsWithinLimits())
        return false;

    document.SetTabSize(0); // spares TinyXML the counting of rows and columns
    // Expecting UTF-8, TinyXML steps over whatever follows a lead byte, be it a tag or the terminator.
    // Peers also send names in Latin-1 and GBK; those pass through as bytes.
    if (IsUtf8(view))
        document.Parse(text);
    else
        document.Parse(text + ByteOrderMarkLength(view), nullptr, TIXML_ENCODING_LEGACY);

    // The result of Parse can be null for a good body.
    return !document.Error() && document.RootElement() != nullptr;
}

} // namespace kx
