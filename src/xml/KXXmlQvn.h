// What the bodies of the CQvn messages share: those of smart home, weather, information and arming.
// Unlike the other bodies they write a number even when it is 0.
#pragma once

#include "xml/KXXmlBody.h"

namespace kx {

/// Their peers read a number from its first 63 characters, as atoi would.
constexpr Envelope kQvnEnvelope = kNeedsHeader | kNeedsContent | kNumbersOf63;

template <class Record> using QvnBody = XmlBody<Record, kQvnEnvelope>;

/// For the records that say where a file is, and how to log in there.
template <class Record> void DescribeFileAccess(XmlFields& v, Record& r)
{
    v.Text("ftpUser", r.ftpUser, kIfSet);
    v.Text("ftpPassword", r.ftpPassword, kIfSet);
    v.Text("fileUrl", r.fileUrl, kIfSet);
}

/// Of a request that is sent with an empty "content".
using Scene2ArmStateGetReqInfo = NoContent;
inline constexpr auto XmlDecodeHeaderAndContent = QvnBody<Scene2ArmStateGetReqInfo>::Decode;

/// Of an answer that is sent without "content". Its outcome is the status alone.
struct DeviceControlRspInfo {
    int32_t result = 0;
};
inline void Describe(XmlFields&, DeviceControlRspInfo&) {}

inline constexpr auto XmlBuildHeaderOnlyRsp = XmlBody<DeviceControlRspInfo, kContentIfSet>::Build;
inline constexpr auto XmlDecodeHeaderOnly = HeaderOnlyBody::Decode;
inline constexpr auto XmlCheckHeaderOnly = XmlDecodeHeaderOnly;

} // namespace kx
