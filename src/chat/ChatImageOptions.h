#pragma once

// How the messaging client encodes a sent picture: JPEG at this quality.
struct ChatImageOptions
{
    float compressionQuality = 0.6f;
};
