// Temporary stand-in until the message socket lands.
#pragma once
#define UM_SOCKET_RECEIVE 0x799
