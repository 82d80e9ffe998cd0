// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Everything a front end must be, and what the window core asks of it. A
// front end (one a platform, in window/<platform>/) owns one WindowCore,
// built with itself as the core's FrontEnd. (CONTRIBUTING.md, "Adding a front end", says how it
// is built and tested.)
//
// Its window:
//  - is titled ProgramName (window/core/Program.h) and has the ball picture
//    (window/core/BallPicture.h) as its icon;
//  - has a client area of WindowCore::DesignClientSize logical pixels that
//    the user cannot resize, or the smaller one window/core/WindowFit.h
//    chooses for its screen's available area and scale (and place), fitted
//    anew when the screen or the scale changes; and a close box only: no
//    minimize and no maximize box;
//  - takes the keyboard focus itself when it is first shown: where no
//    window manager runs, nothing else gives it the focus, and keys would
//    reach no window;
//  - is a plain top-level window, transient for (owned by) no other window,
//    and the one window the program shows but for the run-time error's
//    report: exactly one dialog, titled ProgramName and owned by the window.
//    The end-to-end harness tells the report from the window by just that.
//
// It does two things only:
//  - It turns the platform's events into calls of the core's events, one at a
//    time on the one event thread, each run to completion:
//      the window is made and can hold      WindowCore::Created(), once,
//        timers (shown or not)                before any other event
//      the window is first shown            WindowCore::Shown()
//      the window gains the focus           WindowCore::Activated()
//      the window loses the focus           WindowCore::Deactivated()
//      a platform timer armed by Rearm      WindowCore::TimerFired(name)
//        fires
//      the pointer moves over the client    WindowCore::MouseMoved(y in pixels)
//        or enters it (wherever it is first seen there)
//      a mouse button is pressed            WindowCore::MousePressed(button), with
//        the button's value of window/core/MouseButton.h (0 for any other)
//      a Cheats menu item is chosen         WindowCore::MenuChosen(item)
//      a key is pressed (any key at all)    WindowCore::KeyPressed()
//      the user closes the window           WindowCore::Closed(), the platform's
//        own close refused where it can be: EndProgram ends the program
//    It forwards every such event, whatever the state (through the menu
//    cursor, below, where it draws its own menu): the core itself ignores
//    events after the program has ended, and decides what each one does.
//    Where the platform offers no showing event the front end calls Shown()
//    once its window is on screen; a call on a later showing does no harm.
//    Where the platform can show no window at all (no display, or only a
//    back end that shows nothing), the program says so in one line and
//    ends with NoWindowStatus (window/core/CommandLine.h).
//  - Wherever the platform asks it to repaint, it calls WindowCore::Paint with the
//    dirty area and a window/core/Painter.h of its own, clipped to that
//    area: the core decides what is drawn, where and in which order, and the
//    painter only fills rectangles, draws the caption in the label's look
//    (window/core/Look.h: its face, or the fallback face where the platform
//    has none of that name, its weight, and LabelPixels at the dots per
//    inch Look.h's rule names for the platform) and draws the ball picture.
//    A painter that can clip to one rectangle only may call Paint once for
//    each of the dirty rectangles, each time clipped to it: the result is
//    the same.
//
// The Cheats menu: where the platform has native pop-up menus,
// ShowCheatsMenu shows one. Where it has none, the front end draws a menu of
// its own and a window/core/MenuCursor.h decides everything it does: the
// front end calls Open() as it shows it, hands the cursor each key, each
// press, release and move of the pointer with where it is, and the loss of
// the focus, before the core gets any of them, and does what the outcome
// says (show the highlight, close the menu and pass on a choice to
// WindowCore::MenuChosen, give the event to the core). A touch screen's tap
// of a second finger goes to the cursor as a press of MenuCursor::TapButton.
//
// For the end-to-end harness's run-time error scenarios a front end also
// supplies an error-exit program, tests/window/<platform>/ErrorExitProgram
// (a test page for the browser): its real Form1 set up into the error its
// argument names with tests/support/RunTimeErrorSetups.h ("score": the
// first ball step raises the score past 32767; "period": "Slow Ball Down"
// past the longest period). Once the report is up it prints PrintState's
// lines on standard output and closes the report as a user would, since the
// harness cannot reach every platform's box; the program then ends as the
// shipped one does, through the same EndProgram.
//
// It decides nothing: not whether a button opens the menu, not whether a
// focus gain starts a rally, not whether or with what status the program
// ends. The hooks below are how the core tells it what to do.
#pragma once

#include <cstdint>
#include <string>

#include "window/core/PixelRect.h"

namespace rallo {

// The two game timers. Timer1 paces the ball: a ball step (MoveBall) at
// each tick, and "Slow Ball Down" lengthens its period. Timer2 paces the
// computer's paddle: a paddle step (MoveComputerPaddle) at each tick, until
// "Stop Computer Paddle" or "Get Rid of Computer" switches it off.
enum class TimerName : std::uint8_t { Timer1, Timer2 };

class FrontEnd {
public:
    // The client area's size in logical pixels now. The core reads it at each
    // use and never keeps it.
    virtual ClientSize ClientArea() const = 0;

    // The pixels of `rect` on the client area are out of date: schedule a
    // repaint of at least them. Not to paint at once; many calls in one
    // handler are usual. The core has clipped `rect` to the client area and
    // never passes an empty one, so that it may go to the platform as it is.
    virtual void Invalidate(const PixelRect& rect) = 0;

    // The game timer `name` has a new schedule: arm the one platform timer
    // kept for it to fire once, after WindowCore::Timer(name).MillisecondsToDeadline()
    // ms, replacing any earlier arming, or stop it when that is empty. The
    // core calls this for both timers at WindowCore::Created(), at the end of
    // every TimerFired and whenever a timer is switched off. When the
    // platform timer fires, call WindowCore::TimerFired(name): the game timer
    // decides whether a tick is due. A platform timer that repeats, as the
    // desktop toolkits' timers do, is stopped as it fires, before
    // TimerFired, so that it fires once for each arming. (Where each wakeup
    // costs, as in a browser, a front end may keep one platform timer for
    // both instead, armed once its handler is done for the earlier of the two
    // deadlines, and call TimerFired for both when it fires.)
    virtual void Rearm(TimerName name) = 0;

    // Show the Cheats pop-up (window/core/CheatsMenu.h) at the pointer, with
    // the platform's default placement. It may open after the handler that
    // asked for it has returned. A chosen item comes back as
    // WindowCore::MenuChosen; a dismissal comes back as nothing.
    virtual void ShowCheatsMenu() = 0;

    // A run-time error of the game has ended the program; `text` is its
    // report, which the core has already printed on standard error as
    // ErrorLine(text) (window/core/ErrorLine.h). Show `text` in the
    // platform's error box, titled ProgramName, returning once the user has
    // dismissed it. Events that arrive while the box is up may be forwarded
    // as ever: the core ignores them. EndProgram(1) follows. (Any other
    // exception is a fault of the program: the core prints one line,
    // "rallo: internal error: ...", and aborts, with no box.)
    virtual void ReportRunTimeError(const std::string& text) = 0;

    // The program has ended with `status`: end it so that the process exits
    // with `status`, whatever the platform would choose (a closed last window
    // must not decide it), within a second, even where the toolkit's teardown
    // blocks: a desktop front end ends the process at once with
    // window/core/EndNow.h. This is a front end's one way of ending, its
    // error-exit program's too. Both timers have been stopped through Rearm
    // before. Called once; no hook is called after it, and from then on
    // WindowCore::Ended() says so to a front end that needs to know.
    virtual void EndProgram(int status) = 0;

protected:
    ~FrontEnd() = default;
};

}  // namespace rallo
