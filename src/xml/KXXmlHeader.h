// The "header" element of every body, and the return code with which answers begin.
#pragma once

#include "runtime/KXWireHeader.h"
#include "xml/KXXmlFields.h"

#include <kxstack/base.h>

class TiXmlElement;

namespace kx {

/// One end of an exchange as messages hold it. PartyInfo has the same fields in another order.
struct Endpoint {
    uint8_t deviceType = 0;
    char displayName[16] = {};
    char deviceId[20] = {};
    char host[32] = {};
};
KX_ASSERT_SIZE(Endpoint, 69);

struct XmlHeaderInfo {
    char method[32] = {};
    char action[64] = {};
    SessionId sessionId;
    uint32_t cseq = 0;
    Endpoint from; ///< in the long header only
    Endpoint to;
    uint16_t status = 0; ///< not in the element: messages set it, in both directions, for kContentIfOk
};

/// An answer's status once more, for the peer. Messages fill it in for every record that derives from it.
struct RetCodeInfo {
    uint16_t retCode = 0;
    char retDescription[38] = {};
};

void Describe(XmlFields& v, Endpoint& r);
void Describe(XmlFields& v, RetCodeInfo& r);

/// The writers return 0 or -1.
int XmlWriteHeader(const XmlHeaderInfo& header, TiXmlNode& root);
int XmlWriteCallHeader(const XmlHeaderInfo& header, TiXmlNode& root);

/// The readers take a "header" element that may be missing, and never fail.
int XmlReadHeader(const TiXmlElement* element, XmlHeaderInfo& header);
int XmlReadCallHeader(const TiXmlElement* element, XmlHeaderInfo& header);

} // namespace kx
