#pragma once

class Driver;

// The chat's world, played by the driver: messages arriving from members
// (chatReceive), the service's answer to what the member sends (chatSend),
// the microphone and the phone around a voice message (chatVoice), attachment
// downloads (chatDownload) and the members answering by themselves
// (chatPeers). "screen" also lists the rows of an open chat: each with its
// kind, text and delivery state.
class ChatCommands
{
public:
    static void registerAll(Driver &driver);
};
