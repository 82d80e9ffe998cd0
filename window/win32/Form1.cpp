// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/win32/Form1.h"

#include <windowsx.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

#include "window/core/BallPicture.h"
#include "window/core/EndNow.h"
#include "window/core/Look.h"
#include "window/core/MouseButton.h"
#include "window/core/Painter.h"
#include "window/core/Program.h"
#include "window/core/WindowFit.h"
#include "window/win32/CheatCommands.h"
#include "window/win32/Resources.h"

namespace rallo::win32 {
namespace {

constexpr char WindowClass[] = "RalloForm1";
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;  // no minimize or maximize box
constexpr UINT ShowCheats = WM_APP;                                     // the Cheats pop-up, once the press is handled
COLORREF ToColorRef(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

// The system colour of a scheme colour's role.
int SystemColour(SchemeRole role)
{
    switch (role) {
    case SchemeRole::MenuText: return COLOR_MENUTEXT;
    case SchemeRole::WindowText: return COLOR_WINDOWTEXT;
    }
    throw std::logic_error("no system colour for this scheme role");
}

UINT_PTR TimerId(TimerName name) { return name == TimerName::Timer1 ? 1 : 2; }

RECT ToRect(const PixelRect& rect) { return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height}; }

// The core's drawing on the back buffer: fills through the device context's
// own brush, the caption with DrawText, the ball's icon through its mask.
class BufferPainter final : public Painter {
public:
    BufferPainter(HDC dc, HFONT font, HICON ball) : dc(dc), font(font), ball(ball) {}

    void Fill(const PixelRect& rect, Rgb colour) override
    {
        const RECT box = ToRect(rect);
        SetDCBrushColor(dc, ToColorRef(colour));
        FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }

    void Fill(const PixelRect& rect, SchemeColour colour) override
    {
        const RECT box = ToRect(rect);
        FillRect(dc, &box, GetSysColorBrush(SystemColour(colour.role)));
    }

    void Caption(const PixelRect& box, std::string_view caption) override
    {
        const HGDIOBJ before = SelectObject(dc, font);
        SetTextColor(dc, ToColorRef(LabelText));
        SetBkMode(dc, TRANSPARENT);
        RECT bounds = ToRect(box);
        DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &bounds,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, before);
    }

    void Ball(const PixelRect& box) override
    {
        // Stretched pixel for pixel, each a solid block: no halftone.
        SetStretchBltMode(dc, COLORONCOLOR);
        DrawIconEx(dc, box.left, box.top, ball, box.width, box.height, 0, nullptr, DI_NORMAL);
    }

private:
    HDC dc;
    HFONT font;
    HICON ball;
};

// The design's face at its point size at `dotsPerInch`: GDI draws in the
// monitor's pixels. A negative height asks for the characters' height
// rather than the cell's.
HFONT LabelFont(int dotsPerInch)
{
    return CreateFontA(-LabelPixels(dotsPerInch), 0, 0, 0, LabelWeight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, LabelFace);
}

// USER32's functions of the monitor's DPI, from Windows 10 1607 on: looked
// up, so that the program still starts where they are missing.
template <class Function>
Function FromUser32(const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

// The dots per inch of the monitor the window is on: the system's where
// Windows cannot tell them per monitor.
int WindowDotsPerInch(HWND window)
{
    static const auto forWindow = FromUser32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (forWindow) return static_cast<int>(forWindow(window));
    HDC screen = GetDC(window);
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(window, screen);
    return dotsPerInch;
}

// The frame around the client at `dotsPerInch`: its title bar and borders.
FrameExtents FrameAt(int dotsPerInch)
{
    static const auto forDpi = FromUser32<BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, 0, 0};
    if (forDpi)
        forDpi(&frame, WindowStyle, FALSE, 0, static_cast<UINT>(dotsPerInch));
    else
        AdjustWindowRectEx(&frame, WindowStyle, FALSE, 0);
    return {-frame.left, -frame.top, frame.right, frame.bottom};
}

// The ball picture as an icon, drawn through its mask: the core's table is
// the layout of a 32-bit bitmap's rows, and the mask has a bit set for each
// transparent pixel, its rows whole 16-bit words.
HICON BallIcon()
{
    static_assert(BallPictureWidth % 16 == 0);
    std::array<std::uint8_t, BallPicture.size() / 8> mask{};
    for (std::size_t i = 0; i < BallPicture.size(); ++i)
        if (BallPicture[i] >> 24 == 0) mask[i / 8] |= static_cast<std::uint8_t>(0x80 >> i % 8);
    ICONINFO icon{TRUE, 0, 0, CreateBitmap(BallPictureWidth, BallPictureHeight, 1, 1, mask.data()),
                  CreateBitmap(BallPictureWidth, BallPictureHeight, 1, 32, BallPicture.data())};
    HICON ball = CreateIconIndirect(&icon);
    DeleteObject(icon.hbmMask);
    DeleteObject(icon.hbmColor);
    return ball;
}

HMENU CheatsPopup()
{
    HMENU menu = CreatePopupMenu();
    for (const MenuEntry& entry : CheatsMenu) {
        if (entry.separator) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::string text(entry.text);
        AppendMenuA(menu, MF_STRING, CommandOf(entry.item), text.c_str());
    }
    return menu;
}

void Fail(const char* what)
{
    throw std::runtime_error(std::string(what) + " failed (error " + std::to_string(GetLastError()) + ")");
}

}  // namespace

Form1::Form1(HINSTANCE instance, const Clock& clock, RandomSource& random)
    : instance(instance), core(*this, clock, random), cheats(CheatsPopup()), ball(BallIcon())
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_BALL));
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_BALL), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.lpszClassName = WindowClass;
    if (!RegisterClassExA(&windowClass)) Fail("RegisterClassEx");

    RECT frame{0, 0, WindowCore::DesignClientSize.width, WindowCore::DesignClientSize.height};
    AdjustWindowRectEx(&frame, WindowStyle, FALSE, 0);
    if (!CreateWindowExA(0, WindowClass, ProgramName, WindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, this))
        Fail("CreateWindowEx");

    HDC screen = GetDC(window);
    buffer = CreateCompatibleDC(screen);
    ReleaseDC(window, screen);
    if (const char* failed = Refit(nullptr)) Fail(failed);
}

// The core's fit for the monitor's work area at its scale: the window's
// size, where a window that had to shrink goes (else where it is, or where
// Windows suggests at a new scale), and the back buffer and the label at
// that size. Where a call it needs fails, the window keeps the fit it had,
// and the call's name is returned; null where it refitted.
const char* Form1::Refit(const RECT* suggested)
{
    const int dotsPerInch = WindowDotsPerInch(window);
    RECT placed{};
    GetWindowRect(window, &placed);
    const RECT& at = suggested ? *suggested : placed;
    const HMONITOR on = MonitorFromRect(&at, MONITOR_DEFAULTTONEAREST);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(on, &monitor)) return "GetMonitorInfo";
    const RECT& work = monitor.rcWork;
    const WindowFit fit = FitWindow({work.left, work.top, work.right - work.left, work.bottom - work.top},
                                    dotsPerInch / double{LogicalDotsPerInch}, FrameAt(dotsPerInch));
    HDC screen = GetDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, fit.deviceClient.width, fit.deviceClient.height);
    ReleaseDC(window, screen);
    if (!bitmap) return "CreateCompatibleBitmap";

    fittedOn = on;
    const PixelPoint corner = fit.place.value_or(PixelPoint{at.left, at.top});
    SetWindowPos(window, nullptr, corner.left, corner.top, fit.deviceOuter.width, fit.deviceOuter.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (bufferBitmap) {
        SelectObject(buffer, bufferDefault);
        DeleteObject(bufferBitmap);
    }
    bufferBitmap = bitmap;
    bufferDefault = SelectObject(buffer, bufferBitmap);
    if (labelFont) DeleteObject(labelFont);
    labelFont = LabelFont(FittedDotsPerInch(dotsPerInch, fit.client));
    InvalidateRect(window, nullptr, FALSE);
    return nullptr;
}

Form1::~Form1()
{
    if (window) DestroyWindow(window);
    SelectObject(buffer, bufferDefault);
    DeleteObject(bufferBitmap);
    DeleteDC(buffer);
    DestroyIcon(ball);
    DeleteObject(labelFont);
    DestroyMenu(cheats);
    UnregisterClassA(WindowClass, instance);
}

int Form1::Run(int showCommand)
{
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

LRESULT CALLBACK Form1::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        owner->window = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Form1*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!owner) return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        owner->window = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return owner->OnMessage(message, wParam, lParam);
}

LRESULT Form1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: core.Created(); return 0;
    case WM_SHOWWINDOW:
        if (wParam) core.Shown();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            core.Deactivated();
        else
            core.Activated();
        return 0;
    case WM_TIMER:
        // A window timer repeats: each is killed as it fires, so that it
        // fires once for each arming, and the core arms it again.
        for (const TimerName name : {TimerName::Timer1, TimerName::Timer2}) {
            if (wParam != TimerId(name)) continue;
            KillTimer(window, wParam);
            core.TimerFired(name);
        }
        return 0;
    case WM_MOUSEMOVE: core.MouseMoved(GET_Y_LPARAM(lParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        pointer = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &pointer);
        core.MousePressed(message == WM_LBUTTONDOWN   ? LeftButton
                          : message == WM_RBUTTONDOWN ? RightButton
                                                      : MiddleButton);
        return 0;
    case ShowCheats: TrackCheatsMenu(); return 0;
    case WM_COMMAND:
        if (const auto item = CheatOfCommand(wParam)) core.MenuChosen(*item);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: core.KeyPressed(); return 0;
    case WM_CLOSE: core.Closed(); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT paints every pixel it is asked for
    case WM_PAINT: Paint(); return 0;
    case WM_DPICHANGED: Refit(reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_SETTINGCHANGE:  // a taskbar moved or resized
        if (wParam == SPI_SETWORKAREA) Refit(nullptr);
        return 0;
    case WM_DISPLAYCHANGE: Refit(nullptr); return 0;
    case WM_EXITSIZEMOVE:  // dragged to another monitor of the same scale
        if (MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST) != fittedOn) Refit(nullptr);
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

ClientSize Form1::ClientArea() const
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

void Form1::Invalidate(const PixelRect& rect)
{
    const RECT dirty = ToRect(rect);
    InvalidateRect(window, &dirty, FALSE);
}

// A window timer to the game timer's next deadline, once (WM_TIMER kills it
// as it fires), which the game timer itself checks when it fires; Windows
// raises a wait below 10 ms to 10 ms.
void Form1::Rearm(TimerName name)
{
    if (const auto wait = core.Timer(name).MillisecondsToDeadline())
        SetTimer(window, TimerId(name), static_cast<UINT>(std::max(*wait, 1)), nullptr);
    else
        KillTimer(window, TimerId(name));
}

// The pop-up runs its own message loop, so it opens once the press that asked
// for it has been handled.
void Form1::ShowCheatsMenu() { PostMessageA(window, ShowCheats, 0, 0); }

void Form1::TrackCheatsMenu()
{
    TrackPopupMenu(cheats, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, pointer.x, pointer.y, 0, window, nullptr);
}

void Form1::ReportRunTimeError(const std::string& text)
{
    MessageBoxA(window, text.c_str(), ProgramName, MB_OK | MB_ICONERROR);
}

// The process ends as soon as the game decides, before the window is taken
// down: DestroyWindow stalls two seconds under Wine without a window manager.
void Form1::EndProgram(int status) { EndNow(status); }

void Form1::Paint()
{
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(window, &paint);
    const RECT& dirty = paint.rcPaint;
    DrawField(dirty);
    BitBlt(screen, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, buffer, dirty.left,
           dirty.top, SRCCOPY);
    EndPaint(window, &paint);
}

// Paints the dirty rectangle of the back buffer, clipped to it.
void Form1::DrawField(const RECT& dirty) const
{
    SelectClipRgn(buffer, nullptr);
    IntersectClipRect(buffer, dirty.left, dirty.top, dirty.right, dirty.bottom);
    BufferPainter painter(buffer, labelFont, ball);
    const PixelRect area{dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top};
    core.Paint(painter, {&area, 1});
}

}  // namespace rallo::win32
