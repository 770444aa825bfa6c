#include "xml/KXXmlDoor.h"

#include "xml/KXXmlCall.h"

namespace kx {

void Describe(XmlFields& v, EventReqInfo& r)
{
    v.Number("msg-type", r.msgType, kZeroIfMissing);
    v.Number("msg-id", r.msgId, kZeroIfMissing);
    v.Number("msg-time", r.msgTime, kZeroIfMissing);
    v.Text("msg-sender", r.sender);
    v.Text("msg-reciever", r.receiver); // peers expect this spelling
    v.Number("msg-resv1", r.dataLength, kWriteOnly);
    v.Base64("msg-resv2", r.data, r.dataLength);
}

void Describe(XmlFields& v, MonitorParam& r)
{
    v.Group("media-detail", [&](XmlFields& detail) {
        detail.Number("media-type", r.mediaType, kIfSet);
        detail.Number("bitrate", r.bitrate, kIfSet);
        detail.Number("transport-protocol", r.transportProtocol, kIfSet);
        detail.Text("ip-address", r.ipAddress, kIfSet);
        detail.Number("receive-port", r.receivePort, kIfSet);
        detail.Number("format-type", r.formatType, kIfSet);
        detail.Number("frame-rate", r.frameRate, kIfSet);
    });
}

void DescribeShout(XmlFields& v, AudioMedia& r)
{
    v.Record("audio-send", r);
}

} // namespace kx
