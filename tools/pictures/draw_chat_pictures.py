#!/usr/bin/env python3
"""Draws the chat's pictures as SVG files into resources/.

The chat asks for its pictures by name (bubbles, toolbar keys, the level meter
of the voice recorder, the speaker frames of voice messages, ...). Each one is
drawn here from a few shapes; running the script again gives the same files.

    python3 tools/pictures/draw_chat_pictures.py
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources"))

GREEN = "#1DC275"
DARK_GREEN = "#159A5C"
GREY = "#8E8E93"
LIGHT = "#D3D3D3"
INK = "#5C5C60"


def svg(name, w, h, body):
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s\n</svg>\n') % (w, h, w, h, body.strip())
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def key(inner, stroke=INK, fill="none"):
    return ('<circle cx="18" cy="18" r="15.5" fill="%s" stroke="%s" stroke-width="1.5"/>\n%s'
            % (fill, stroke, inner))


def toolbar():
    mic = ('<rect x="14.5" y="8" width="7" height="13" rx="3.5" fill="none" stroke="%s" stroke-width="1.6"/>'
           '<path d="M11 17 a7 7 0 0 0 14 0 M18 24 V28 M14 28 H22" fill="none" stroke="%s" '
           'stroke-width="1.6" stroke-linecap="round"/>' % (INK, INK))
    svg("chatBar_record", 36, 36, key(mic))
    keys = "".join('<rect x="%g" y="%g" width="3" height="3" rx="0.6" fill="%s"/>' % (9 + 4.5 * c, 12 + 4.5 * r, INK)
                   for r in range(2) for c in range(4))
    board = ('<rect x="7" y="9" width="22" height="18" rx="3" fill="none" stroke="%s" stroke-width="1.5"/>%s'
             '<rect x="12" y="22" width="12" height="2.5" rx="1" fill="%s"/>' % (INK, keys, INK))
    svg("chatBar_keyboard", 36, 36, key(board))
    for suffix, colour in (("", INK), ("Selected", GREEN)):
        plus = ('<path d="M18 10 V26 M10 18 H26" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % colour)
        svg("chatBar_more" + suffix, 36, 36, key(plus, colour))
        face = ('<circle cx="13.5" cy="15" r="1.8" fill="%s"/><circle cx="22.5" cy="15" r="1.8" fill="%s"/>'
                '<path d="M11.5 20.5 Q18 27 24.5 20.5" fill="none" stroke="%s" stroke-width="1.8" '
                'stroke-linecap="round"/>' % (colour, colour, colour))
        svg("chatBar_face" + suffix, 36, 36, key(face, colour))
    svg("chatBar_recordBg", 30, 36,
        '<rect x="0.5" y="0.5" width="29" height="35" rx="6" fill="#FFFFFF" stroke="#C8C8CC"/>')
    svg("chatBar_recordSelectedBg", 30, 36,
        '<rect x="0.5" y="0.5" width="29" height="35" rx="6" fill="#D8D8DC" stroke="#B0B0B6"/>')
    svg("messageToolbarBg", 20, 46,
        '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#F7F7F9"/><stop offset="1" stop-color="#ECECEF"/></linearGradient></defs>'
        '<rect width="20" height="46" fill="url(#g)"/><rect width="20" height="1" fill="#C8C8CC"/>')


def more_panel():
    photo = ('<rect x="17" y="19" width="26" height="22" rx="3" fill="none" stroke="%s" stroke-width="2"/>'
             '<circle cx="24" cy="26" r="2.6" fill="%s"/>'
             '<path d="M19 38 L27 30 L32 35 L35 32 L41 38 Z" fill="%s"/>')
    camera = ('<path d="M16 24 H22 L25 20 H35 L38 24 H44 V40 H16 Z" fill="none" stroke="%s" stroke-width="2" '
              'stroke-linejoin="round"/><circle cx="30" cy="32" r="5" fill="none" stroke="%s" stroke-width="2"/>'
              '<circle cx="40" cy="27" r="1.2" fill="%s"/>')
    for suffix, bg in (("", "#FFFFFF"), ("Selected", "#D8D8DC")):
        frame = '<rect x="1" y="1" width="58" height="58" rx="10" fill="%s" stroke="#C8C8CC" stroke-width="1.5"/>' % bg
        svg("chatBar_colorMore_photo" + suffix, 60, 60, frame + photo % (INK, GREEN, GREEN))
        svg("chatBar_colorMore_camera" + suffix, 60, 60, frame + camera % (INK, INK, GREEN))


def face_keys():
    svg("faceDelete", 30, 22,
        '<path d="M9 2 H27 a2 2 0 0 1 2 2 V18 a2 2 0 0 1 -2 2 H9 L1 11 Z" fill="#FFFFFF" stroke="%s" '
        'stroke-width="1.5" stroke-linejoin="round"/>'
        '<path d="M14 7 L22 15 M22 7 L14 15" stroke="%s" stroke-width="1.8" stroke-linecap="round"/>'
        % (INK, INK))


def level_meter():
    # A microphone beside a column of bars: picture k lights k bars of 20.
    for k in range(1, 21):
        bars = []
        for i in range(20):
            y = 100 - i * 4.2
            w = 8 + i * 1.1
            opacity = 1 if i < k else 0.25
            bars.append('<rect x="72" y="%.1f" width="%.1f" height="2.6" rx="1" fill="#FFFFFF" fill-opacity="%g"/>'
                        % (y, w, opacity))
        mic = ('<rect x="30" y="22" width="22" height="46" rx="11" fill="#FFFFFF"/>'
               '<path d="M22 56 a19 19 0 0 0 38 0" fill="none" stroke="#FFFFFF" stroke-width="4" '
               'stroke-linecap="round"/><path d="M41 75 V92 M30 94 H52" stroke="#FFFFFF" stroke-width="4" '
               'stroke-linecap="round"/>')
        svg("VoiceSearchFeedback%03d" % k, 120, 120, mic + "".join(bars))


def message_marks():
    svg("messageSendFail", 20, 20,
        '<circle cx="10" cy="10" r="9.5" fill="#F23D3D"/>'
        '<rect x="8.8" y="4" width="2.4" height="8" rx="1.2" fill="#FFFFFF"/>'
        '<circle cx="10" cy="15" r="1.4" fill="#FFFFFF"/>')
    svg("chatListCellHead", 40, 40,
        '<rect width="40" height="40" rx="4" fill="#C9CED6"/>'
        '<circle cx="20" cy="15" r="7.5" fill="#FFFFFF"/>'
        '<path d="M6 38 Q6 25 20 25 Q34 25 34 38 Z" fill="#FFFFFF"/>')
    svg("chat_video_play", 50, 50,
        '<circle cx="25" cy="25" r="23" fill="#000000" fill-opacity="0.45" stroke="#FFFFFF" stroke-width="2"/>'
        '<path d="M20 15 L36 25 L20 35 Z" fill="#FFFFFF"/>')
    svg("imageDownloadFail", 120, 120,
        '<rect width="120" height="120" fill="#E5E5EA"/>'
        '<rect x="30" y="34" width="60" height="48" rx="4" fill="none" stroke="#A0A0A6" stroke-width="3"/>'
        '<path d="M36 76 L52 58 L62 68 L68 62 L84 76" fill="none" stroke="#A0A0A6" stroke-width="3" '
        'stroke-linejoin="round"/><path d="M58 30 L54 50 L62 54 L56 88" fill="none" stroke="#E5E5EA" '
        'stroke-width="4"/>')
    # Corners of 10 around a flat middle: the bubble stretches the middle only.
    svg("chat_location_preview", 21, 21,
        '<rect x="0.5" y="0.5" width="20" height="20" rx="6" fill="#7FB8A4" stroke="#5E9985"/>')
    svg("back", 14, 23,
        '<path d="M11.5 2 L3 11.5 L11.5 21" fill="none" stroke="#FFFFFF" stroke-width="2.6" '
        'stroke-linecap="round" stroke-linejoin="round"/>')


def bubbles():
    # Received: white, the tail on the left beside the author's picture, inside
    # the 35-point top cap so it never stretches.
    svg("chat_receiver_bg", 50, 50,
        '<path d="M12 4 H44 a5 5 0 0 1 5 5 V44 a5 5 0 0 1 -5 5 H12 a5 5 0 0 1 -5 -5 V20 L1 15 L7 11 V9 '
        'a5 5 0 0 1 5 -5 Z" fill="#FFFFFF" stroke="#D0D3D6"/>')
    # Sent: green, the tail on the right inside the right cap.
    svg("chat_sender_bg", 50, 50,
        '<path d="M6 4 H38 a5 5 0 0 1 5 5 V11 L49 15 L43 20 V44 a5 5 0 0 1 -5 5 H6 a5 5 0 0 1 -5 -5 V9 '
        'a5 5 0 0 1 5 -5 Z" fill="#A8E27A" stroke="#8CC862"/>')


def speaker(name, facing_right, waves, colour):
    # The speaker's mouth points into the bubble; arcs light up one by one.
    s = 1 if facing_right else -1
    back = 4 if facing_right else 21
    body = '<path d="M%g 9.5 H%g L%g 5 V20 L%g 15.5 H%g Z" fill="%s"/>' % (
        back, back + 3 * s, back + 8 * s, back + 3 * s, back, colour)
    mouth = back + 8 * s
    a = math.radians(45)
    sweep = 1 if facing_right else 0
    arcs = []
    for i in range(waves):
        r = 4 + 4 * i
        x = mouth + s * r * math.cos(a)
        arcs.append('<path d="M%.2f %.2f A%d %d 0 0 %d %.2f %.2f" fill="none" stroke="%s" stroke-width="2" '
                    'stroke-linecap="round"/>' % (x, 12.5 - r * math.sin(a), r, r, sweep, x,
                                                  12.5 + r * math.sin(a), colour))
    svg(name, 25, 25, body + "".join(arcs))


def voice_frames():
    for i in range(4):
        speaker("chat_sender_audio_playing_%03d" % i, False, i, "#3C7A2E")
        speaker("chat_receiver_audio_playing%03d" % i, True, i, INK)
    speaker("chat_sender_audio_playing_full", False, 3, "#3C7A2E")
    speaker("chat_receiver_audio_playing_full", True, 3, INK)


def tile(colour, inner):
    return '<rect x="0" y="0" width="45" height="45" rx="8" fill="%s"/>\n%s' % (colour, inner)


def list_icons():
    """The relation rows, the contacts' group rows and their bar buttons."""
    W = "#FFFFFF"
    svg("icon_chat_home", 45, 45, tile("#F5A623",
        '<path d="M10 23 L22.5 11 L35 23" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
        '<path d="M14 21 V34 H31 V21" fill="none" stroke="%s" stroke-width="3"/>'
        '<rect x="20" y="26" width="5" height="8" fill="%s"/>' % (W, W, W)))
    svg("icon_chat_volume", 45, 45, tile("#4A90E2",
        '<path d="M11 19 H17 L25 12 V33 L17 26 H11 Z" fill="%s"/>'
        '<path d="M29 17 Q33 22.5 29 28 M32 13 Q39 22.5 32 32" fill="none" stroke="%s" stroke-width="2.5" '
        'stroke-linecap="round"/>' % (W, W)))
    svg("icon_chat_eye", 45, 45, tile(GREEN,
        '<path d="M8 22.5 Q22.5 8 37 22.5 Q22.5 37 8 22.5 Z" fill="none" stroke="%s" stroke-width="2.5"/>'
        '<circle cx="22.5" cy="22.5" r="5" fill="%s"/>' % (W, W)))
    svg("icon_chat_fans", 45, 45, tile("#E85D75",
        '<path d="M22.5 34 L11 22.5 A6.5 6.5 0 0 1 22.5 13 A6.5 6.5 0 0 1 34 22.5 Z" fill="%s"/>' % W))
    svg("newFriends", 45, 45, tile("#F08A24",
        '<circle cx="20" cy="17" r="6" fill="%s"/><path d="M8 35 Q20 20 32 35 Z" fill="%s"/>'
        '<path d="M33 13 V23 M28 18 H38" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' % (W, W, W)))
    for name, colour in (("groupPrivateHeader", "#7B8D9E"), ("groupPublicHeader", "#3FA7D6")):
        svg(name, 45, 45, tile(colour,
            '<circle cx="16" cy="18" r="5" fill="%s"/><circle cx="29" cy="18" r="5" fill="%s"/>'
            '<path d="M6 35 Q16 22 26 35 Z M19 35 Q29 22 39 35 Z" fill="%s"/>' % (W, W, W)))
    svg("tongxunlu", 24, 24,
        '<rect x="4" y="2" width="16" height="20" rx="2" fill="none" stroke="%s" stroke-width="1.8"/>'
        '<circle cx="12" cy="10" r="3" fill="%s"/><path d="M7 18 Q12 12 17 18" fill="%s"/>' % (W, W, W))
    svg("addFriend", 23, 23,
        '<circle cx="9" cy="8" r="4" fill="%s"/><path d="M2 20 Q9 11 16 20 Z" fill="%s"/>'
        '<path d="M18 6 V14 M14 10 H22" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % (W, W, W))
    svg("sys_mess_rightButton", 22, 22,
        '<circle cx="11" cy="11" r="9" fill="none" stroke="%s" stroke-width="1.8"/>'
        '<rect x="10" y="9" width="2" height="7" fill="%s"/><circle cx="11" cy="6.3" r="1.2" fill="%s"/>'
        % (W, W, W))
    svg("icon_pop_text", 40, 40,
        '<path d="M8 0.5 H39.5 V39.5 H8 V14 L0.5 9 L8 6 Z" fill="#FFFFFF" stroke="#D5D8DC"/>')
    svg("icon", 20, 20,
        '<circle cx="10" cy="10" r="9.5" fill="%s"/>'
        '<path d="M5.5 10.5 L8.5 13.5 L14.5 7" fill="none" stroke="#FFFFFF" stroke-width="2" '
        'stroke-linecap="round" stroke-linejoin="round"/>' % GREEN)


def main():
    list_icons()
    toolbar()
    more_panel()
    face_keys()
    level_meter()
    message_marks()
    bubbles()
    voice_frames()
    print("chat pictures written to %s" % OUT)


if __name__ == "__main__":
    main()
