/*
 * Maps a published item and its confirmation to elements; both carry the same seven fields, and
 * the publication adds a title and a content in Base64.
 */
#include "xml/KXXmlPublish.h"

namespace kx {
namespace {

// A template, for it asks nothing of a record but these field names.
template <class Item> void DescribeItem(XmlFields& v, Item& r)
{
    v.Number("msg-type", r.msgType);
    v.Number("msg-time", r.msgTime);
    v.Number("msg-id", r.msgId);
    v.Text("msg-sender", r.sender);
    v.Text("msg-reciever", r.receiver); // peers expect this spelling
    v.Number("msg-resv1", r.reserve1);
    v.Number("msg-resv2", r.reserve2);
}

} // namespace

void Describe(XmlFields& v, InfoPublishInfo& r)
{
    DescribeItem(v, r);
    v.Base64("msg-title", r.title, r.titleLength);
    v.Base64("msg-content", r.content, r.contentLength);
}

void Describe(XmlFields& v, InfoConfirmInfo& r)
{
    DescribeItem(v, r);
}

} // namespace kx
