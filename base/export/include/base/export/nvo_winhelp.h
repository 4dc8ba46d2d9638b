#pragma once
// The help-file wrapper: the contents, the finder, the topic of a keyword,
// help on help and a pop-up topic of a help file, through the program's
// help engine. Each answers 1 when the engine showed something, -1 when it
// did not (it then says so itself: no help file, no such topic, no help).
//
// A help file is a text file (UTF-8) of topics, each headed by a line
// "[<context number>] <title>" (see base::win::WinHelp); a name ending in
// ".hlp" or ".chm" is also looked for with ".txt" in its place, a relative
// name in the program's folder and then the working folder.
#include <QString>

#include <cstdint>

namespace rt {
class Window;
}

namespace base {

class nvo_winhelp {
public:
    static constexpr std::uint16_t help_context = 0x0001, help_quit = 0x0002, help_index = 0x0003,
                                   help_contents = 0x0003, help_helponhelp = 0x0004, help_setindex = 0x0005,
                                   help_setcontents = 0x0005, help_contextpopup = 0x0008, help_forcefile = 0x0009,
                                   help_key = 0x0101, help_command = 0x0102, help_partialkey = 0x0105,
                                   help_multikey = 0x0201, help_setwinpos = 0x0203, help_contextmenu = 0x000A,
                                   help_finder = 0x000B, help_wm_help = 0x000C, help_setpopup_pos = 0x000D;

    int helpcontents(const QString& as_helpfile);
    int helpfinder(const QString& as_helpfile);
    int helpkey(rt::Window* aw_window, const QString& as_helpfile, const QString& as_topic);
    int helponhelp();
    int helppopup(const QString& as_helpfile, std::int32_t al_topic);

    // The engine's entry, in its two declarations: data as a number or as a
    // keyword. Non-zero when it showed something.
    std::int32_t winhelp(std::uint32_t hwind, const QString& lpszhelp, std::uint16_t ucommand, std::uint32_t dwdata);
    std::int32_t winhelp(std::uint32_t hwind, const QString& lpszhelp, std::uint16_t ucommand,
                         const QString& dwdata);
};

} // namespace base
