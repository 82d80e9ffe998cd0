// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "tools/field/ScriptRunner.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>

#include "game/HeadingNames.h"
#include "game/MoveBall.h"
#include "game/MoveComputerPaddle.h"
#include "game/RandomSource.h"
#include "game/RunTimeError.h"
#include "game/StartRally.h"
#include "tools/field/ScriptLines.h"
#include "tools/field/ScriptReader.h"
#include "tools/field/ShortestDecimal.h"

namespace rallo::script {
namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// The shortest decimal that reads back as the same float.
void PrintNumber(std::ostream& out, const char* name, float value)
{
    out << name << ' ' << ShortestDecimal(value) << '\n';
}

void PrintText(std::ostream& out, const char* name, std::string_view text) { out << name << " \"" << text << "\"\n"; }

void PrintState(const StandaloneField& field, std::ostream& out)
{
    using enum ShapeName;
    PrintNumber(out, "ScaleWidth", field.ScaleWidth());
    PrintNumber(out, "ScaleHeight", field.ScaleHeight());
    PrintNumber(out, "Shape1.Left", field.Left(Shape1));
    PrintNumber(out, "Shape1.Top", field.Top(Shape1));
    PrintNumber(out, "Shape2.Top", field.Top(Shape2));
    PrintNumber(out, "Shape2.Height", field.Height(Shape2));
    PrintNumber(out, "Shape3.Top", field.Top(Shape3));
    PrintNumber(out, "Shape3.Height", field.Height(Shape3));
    PrintText(out, "Direction", NameOf(field.Direction()));
    PrintText(out, "PaddleDirection", NameOf(field.PaddleDirection()));
    out << "Score " << field.Score() << '\n';
    PrintText(out, "Label1.Caption", field.Label1Caption());
}

void Apply(const Set& set, StandaloneField& field)
{
    using enum ShapeName;
    const auto number = [&] { return std::get<float>(set.value); };
    switch (set.setting) {
    case Setting::ScaleWidth: field.SetScaleWidth(number()); break;
    case Setting::ScaleHeight: field.SetScaleHeight(number()); break;
    case Setting::Shape1Left: field.SetLeft(Shape1, number()); break;
    case Setting::Shape1Top: field.SetTop(Shape1, number()); break;
    case Setting::Shape2Top: field.SetTop(Shape2, number()); break;
    case Setting::Shape2Height: field.SetHeight(Shape2, number()); break;
    case Setting::Shape3Top: field.SetTop(Shape3, number()); break;
    case Setting::Shape3Height: field.SetHeight(Shape3, number()); break;
    case Setting::Direction: field.SetDirection(std::get<BallHeading>(set.value)); break;
    case Setting::PaddleDirection: field.SetPaddleDirection(std::get<PaddleHeading>(set.value)); break;
    case Setting::Score: field.SetScore(std::get<std::int16_t>(set.value)); break;
    }
}

// The system's words for a failed read or write.
std::string Reason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

}  // namespace

void Execute(const Command& command, StandaloneField& field, std::ostream& out)
{
    std::visit(Overloaded{
                   [&](const Set& set) { Apply(set, field); },
                   [&](const Steps& steps) {
                       for (std::uint64_t i = 0; i < steps.count; ++i) {
                           if (steps.procedure == Steps::Procedure::MoveBall)
                               MoveBall(field);
                           else
                               MoveComputerPaddle(field);
                       }
                   },
                   [&](const Rally& rally) {
                       FixedDraws draws(rally.draws);
                       StartRally(field, draws);
                   },
                   [&](const Print&) { PrintState(field, out); },
               },
               command);
}

int RunScript(std::istream& script, std::ostream& out, std::ostream& err, std::string_view scriptName)
{
    // Ends the run: the output first, then the message; output that could
    // not be written is an error of its own, whatever else happened.
    const auto stop = [&](int status, const std::string& message) {
        bool written = static_cast<bool>(out);
        int writeError = errno;
        if (written && !out.flush()) written = false, writeError = errno;
        if (!message.empty()) err << MessagePrefix << message << '\n';
        if (written) return status;
        err << MessagePrefix << "cannot write the output: " << Reason(writeError) << '\n';
        return OutputErrorStatus;
    };
    StandaloneField field;
    ScriptLines lines(script);
    const auto named = [&] { return "line " + std::to_string(lines.Number()); };
    while (const auto line = lines.Next()) {
        try {
            if (const auto command = ReadLine(*line)) Execute(*command, field, out);
        } catch (const ScriptError& error) {
            return stop(ScriptErrorStatus, named() + ": " + error.what());
        } catch (const RunTimeError& error) {
            return stop(RunTimeErrorStatus, named() + ": run-time error: " + error.what());
        }
        if (!out) return stop(OutputErrorStatus, "");
    }
    if (lines.TooLong())
        return stop(ScriptErrorStatus, named() + " is longer than " + std::to_string(MaxLineBytes) + " bytes");
    if (lines.Failed()) {
        const int readError = errno;
        const std::string after = lines.Number() > 0 ? " after " + named() : "";
        return stop(ScriptErrorStatus, "cannot read " + std::string(scriptName) + after + ": " + Reason(readError));
    }
    return stop(RunCompleted, "");
}

}  // namespace rallo::script
