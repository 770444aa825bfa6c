#include "xml/KXXmlCall.h"

namespace kx {
namespace {

template <class Media> void DescribeStream(XmlFields& v, Media& r)
{
    v.Number("media-trans-protocol", r.transportProtocol, kIfSet);
    v.Number("encoding", r.encoding, kIfSet);
    v.Text("ip-address", r.ipAddress, kIfSet);
    v.Number("port", r.port, kIfSet);
    v.Number("bitrate", r.bitrate, kIfSet);
}

} // namespace

void Describe(XmlFields& v, AudioMedia& r)
{
    DescribeStream(v, r);
}

void Describe(XmlFields& v, VideoMedia& r)
{
    DescribeStream(v, r);
    v.Number("frame-rate", r.frameRate, kIfSet);
    v.Number("media-format", r.mediaFormat, kIfSet);
}

void Describe(XmlFields& v, MsgInfo& r)
{
    v.Number("max-ring-time", r.maxRingTime, kIfSet);
    v.Number("max-leave-time", r.maxLeaveTime, kIfSet);
    v.Number("max-talk-time", r.maxTalkTime, kIfSet);
    v.Number("media-save-flag", r.mediaSaveFlag, kIfSet);
}

void Describe(XmlFields& v, CallMedia& r)
{
    v.Record("audio-send", r.audioSend, kIfSet);
    v.Record("audio-receive", r.audioReceive, kIfSet);
    v.Record("video-receive", r.videoReceive, kIfSet);
    v.Record("video-send", r.videoSend, kIfSet);
}

void Describe(XmlFields& v, KXCallOffer& r)
{
    v.Record("msg-info", r.ring);
    Describe(v, r.media);
}

} // namespace kx
