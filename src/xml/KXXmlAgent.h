// The bodies that speak of a third party, an "agent": the extension query and the console notify.
#pragma once

#include "xml/KXXmlBody.h"

#include <optional>

namespace kx {

/// Each body has its own names for an agent's device type and display name.
void DescribeAgent(XmlFields& v, PartyInfo& agent, const char* typeElement, const char* nameElement);

struct AgentInfo {
    std::optional<int32_t> notifyState; ///< written and read only if it is there
    PartyInfo party{};
};
void Describe(XmlFields& v, AgentInfo& r);
inline constexpr auto XmlWriteAgentInfo = XmlElement<AgentInfo>::Write;
inline constexpr auto XmlReadAgentInfo = XmlElement<AgentInfo>::Read;

/// A content that is one "agent-info".
void DescribeAgentContent(XmlFields& v, AgentInfo& r);

using ExtensionReqBody = XmlBody<AgentInfo, kLongHeader | kNamedRoot, DescribeAgentContent>;
inline constexpr auto XmlBuildExtensionReq = ExtensionReqBody::Build;
inline constexpr auto XmlEncodeBufExtensionReq = ExtensionReqBody::EncodeBuf;
inline constexpr auto XmlDecodeExtensionReq = ExtensionReqBody::Decode;

struct ExtensionRspInfo : RetCodeInfo {
    std::vector<PartyInfo> agents;
    bool hasList = false; ///< set by reading; the list may still be empty
};
void Describe(XmlFields& v, ExtensionRspInfo& r);

using ExtensionRspBody = XmlBody<ExtensionRspInfo, kLongHeader | kNeedsHeader | kNeedsContent>;
inline constexpr auto XmlWriteExtensionRspContent = ExtensionRspBody::WriteContent;
inline constexpr auto XmlBuildExtensionRsp = ExtensionRspBody::Build;
inline constexpr auto XmlEncodeBufExtensionRsp = ExtensionRspBody::EncodeBuf;
inline constexpr auto XmlDecodeExtensionRsp = ExtensionRspBody::Decode;

} // namespace kx
