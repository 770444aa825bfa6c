// The exports of door control, live view and calls.
#include "runtime/KXExportFrame.h"

using namespace kx;

int KX_Unlock(uint32_t instanceId, uint32_t connectionId, uint32_t* unlockId, const PartyInfo* target)
{
    return Forward("Unlock", instanceId, Recorded(unlockId), &CKXStack::Unlock, connectionId, unlockId,
                   target);
}

int KX_Event(uint32_t instanceId, uint32_t connectionId, uint32_t* eventId, const EventReqInfo* event,
             const PartyInfo* target)
{
    return Forward("Event", instanceId, Recorded(eventId && event), &CKXStack::Event, connectionId, eventId,
                   event, target);
}

int KX_StartMonitor(uint32_t instanceId, uint32_t connectionId, uint32_t* monitorId,
                    const MonitorParam* param, const PartyInfo* target)
{
    return Forward("StartMonitor", instanceId, monitorId, &CKXStack::MonitorStart, connectionId, monitorId,
                   param, target);
}

int KX_StopMonitor(uint32_t instanceId, uint32_t connectionId, uint32_t monitorId, uint8_t establishedOnly)
{
    return Forward("StopMonitor", instanceId, kUntested, &CKXStack::MonitorStop, connectionId, monitorId,
                   establishedOnly);
}

int KX_MonitorRelease(uint32_t instanceId, uint32_t connectionId, uint32_t monitorId)
{
    return Forward("MonitorRelease", instanceId, kUntested, &CKXStack::MonitorRelease, connectionId,
                   monitorId);
}

int KX_Call(uint32_t instanceId, uint32_t connectionId, uint32_t* callId, const CallMedia* media,
            const PartyInfo* callee)
{
    return Forward("Call", instanceId, callId, &CKXStack::Call, connectionId, callId, media, callee);
}

int KX_CancelCall(uint32_t instanceId, uint32_t connectionId, uint32_t callId, uint8_t delLeaveMsg)
{
    return Forward("CancelCall", instanceId, kUntested, &CKXStack::CallCancel, connectionId, callId,
                   delLeaveMsg);
}

int KX_AcceptCall(uint32_t instanceId, uint32_t connectionId, uint32_t callId, const CallMedia* media)
{
    return Forward("AcceptCall", instanceId, kUntested, &CKXStack::CallAccept, connectionId, callId, media);
}

int KX_RefuseCall(uint32_t instanceId, uint32_t connectionId, uint32_t callId)
{
    return Forward("RefuseCall", instanceId, kUntested, &CKXStack::CallRefuse, connectionId, callId);
}

int KX_Preview(uint32_t instanceId, uint32_t connectionId, uint32_t callId, const VideoMedia* media)
{
    return Forward("Preview", instanceId, kUntested, &CKXStack::CallPreview, connectionId, callId, media);
}

int KX_LeaveMsg(uint32_t instanceId, uint32_t connectionId, uint32_t callId, const AudioMedia* media)
{
    return Forward("LeaveMsg", instanceId, kUntested, &CKXStack::CallLeaveMsg, connectionId, callId, media);
}

int KX_Hangup(uint32_t instanceId, uint32_t connectionId, uint32_t callId)
{
    return Forward("Hangup", instanceId, kUntested, &CKXStack::CallBye, connectionId, callId);
}

int KX_GetCallStatus(uint32_t instanceId, uint32_t connectionId, uint32_t callId)
{
    return Forward("GetCallStatus", instanceId, kUntested, &CKXStack::GetCallStatus, connectionId, callId);
}

int KX_CallRelease(uint32_t instanceId, uint32_t connectionId, uint32_t callId)
{
    return Forward("CallRelease", instanceId, kUntested, &CKXStack::CallRelease, connectionId, callId);
}
