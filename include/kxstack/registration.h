/* Registering with a door unit or the management server. Everything else runs over a registration. */
#ifndef KXSTACK_REGISTRATION_H
#define KXSTACK_REGISTRATION_H

#include "base.h"

KX_BEGIN_DECLS

/* A peer is known by its host, device type and port. The first four fields are those of LocalInfo. */
typedef struct RegisterInfo {
    uint32_t localDeviceType; /* must be the instance's */
    char shortNumber[16];     /* for the log only */
    char displayName[16];     /* also what the register request gives as the unit's number */
    char deviceId[20];
    char localAddress[32]; /* told to the peer; the socket listens on all addresses in any case */
    char macAddress[20];
    char firmwareVersion[32];
    char password[64];       /* a digest covers its first 16 characters */
    char userName[64];       /* second input of KX_Register2's digest; never sent */
    uint32_t peerDeviceType; /* KXDeviceType */
    char peerHost[32];       /* dotted IPv4 address */
    char peerDeviceId[32];
    uint16_t peerPort;
} RegisterInfo;
KX_ASSERT_SIZE(RegisterInfo, 340);

typedef struct RegisterAddr {
    char host[32];
    uint16_t port;
} RegisterAddr;

/* The payload of KX_EVENT_REGISTRATION with KX_RESULT_CHALLENGE; see KXChallengeOf. */
typedef struct KXChallenge {
    char nonce[64];
    char password[64]; /* the configured password; the host may put another here */
} KXChallenge;

/* What the callback returns for KX_EVENT_REGISTRATION and KX_EVENT_CONNECTION; after KX_RESULT_OK it is
 * ignored. After a time-out or a loss the registration stands until the callback has returned, so
 * KX_Register would be refused inside it. */
enum KXRegistrationReply {
    KX_ANSWER_CHALLENGE = 0, /* after KX_RESULT_CHALLENGE; after any other failure it gives up */
    KX_REGISTER_AGAIN = 1,   /* keep trying, under the same connection id, until the peer answers */
    KX_GIVE_UP = -1
};

/* Sends a register request, with the password as given, and writes the id that names the peer from now on.
 * KX_EVENT_REGISTRATION follows. Returns KX_OK; KX_ERR_REGISTERING or KX_ERR_ALREADY_REGISTERED, with the
 * existing id written; KX_ERR_INVALID_PARAM for another local device type; KX_ERR_SOCKET, also for a
 * peerHost that is no address. */
KX_API int KX_Register(uint32_t instanceId, uint32_t* connectionId, const RegisterInfo* info);

/* As KX_Register, with a keep-alive period of its own, and with a digest of password and user name
 * standing in for the password. */
KX_API int KX_Register2(uint32_t instanceId, uint32_t* connectionId, const RegisterInfo* info,
                        uint32_t keepAlivePeriodMs);

/* Asks the peer to end the registration; KX_EVENT_UNREGISTRATION follows. A connection that is not
 * registered is released on the spot, which also ends automatic retries: the result is then
 * KX_ERR_WRONG_STATE and no event follows. Also returns KX_ERR_NO_CONNECTION or KX_ERR_SOCKET. */
KX_API int KX_UnRegister(uint32_t instanceId, uint32_t connectionId);

/* The address that the peer's latest accepting register answer carried; empty before the first.
 * Returns KX_OK or KX_ERR_NO_CONNECTION. */
KX_API int KX_GetRegisterIP(uint32_t instanceId, uint32_t connectionId, RegisterAddr* address);

KX_END_DECLS

#endif
