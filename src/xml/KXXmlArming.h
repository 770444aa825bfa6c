// The bodies of alarm inputs, of arming and of the arming password.
#pragma once

#include "xml/KXXmlQvn.h"

#include <kxstack/arming.h>

namespace kx {

inline constexpr auto XmlBuildAlarmIOQueryReq = QvnBody<Scene2ArmStateGetReqInfo>::Build;
inline constexpr auto XmlBuildAlarmNotifyRsp = XmlBuildHeaderOnlyRsp;

void Describe(XmlFields& v, AlarmIOQueryRspInfo& r);
inline constexpr auto XmlBuildAlarmIOQueryRsp = QvnBody<AlarmIOQueryRspInfo>::Build;
inline constexpr auto XmlDecodeAlarmIOQueryRsp = QvnBody<AlarmIOQueryRspInfo>::Decode;

void Describe(XmlFields& v, AlarmArmReqInfo& r);
inline constexpr auto XmlBuildAlarmArmReq = QvnBody<AlarmArmReqInfo>::Build;
inline constexpr auto XmlDecodeAlarmArmReq = QvnBody<AlarmArmReqInfo>::Decode;

void Describe(XmlFields& v, AlarmArmRspInfo& r);
inline constexpr auto XmlBuildAlarmArmRsp = QvnBody<AlarmArmRspInfo>::Build;
inline constexpr auto XmlDecodeAlarmArmRsp = QvnBody<AlarmArmRspInfo>::Decode;

void Describe(XmlFields& v, AlarmDisArmReqInfo& r);
inline constexpr auto XmlBuildAlarmDisArmReq = QvnBody<AlarmDisArmReqInfo>::Build;
inline constexpr auto XmlDecodeAlarmDisArmReq = QvnBody<AlarmDisArmReqInfo>::Decode;

void Describe(XmlFields& v, AlarmStatusNotifyReqInfo& r);
inline constexpr auto XmlBuildAlarmStatusNotifyReq = QvnBody<AlarmStatusNotifyReqInfo>::Build;
inline constexpr auto XmlDecodeAlarmStatusNotifyReq = QvnBody<AlarmStatusNotifyReqInfo>::Decode;

void Describe(XmlFields& v, AlarmCancelNotifyReqInfo& r);
inline constexpr auto XmlBuildAlarmCancelNotifyReq = QvnBody<AlarmCancelNotifyReqInfo>::Build;
inline constexpr auto XmlDecodeAlarmCancelNotifyReq = QvnBody<AlarmCancelNotifyReqInfo>::Decode;

void Describe(XmlFields& v, ArmPwdNotifyReqInfo& r);
inline constexpr auto XmlBuildArmPwd = XmlBody<ArmPwdNotifyReqInfo, kNeedsHeader>::Build;
inline constexpr auto XmlDecodeArmPwd = XmlBody<ArmPwdNotifyReqInfo, kNeedsHeader>::Decode;

} // namespace kx
