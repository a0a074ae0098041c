/*
 * Stands in for the real platform in tests: each call is logged in a public container or counter,
 * and the answers come from queues the test fills beforehand, taken from the front. An empty queue
 * gives a fixed default, so a test scripts just the answers it cares about. Time is the plain
 * number Now, which moves when a sound is played or a pause is asked, so nothing really waits.
 */
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/Platform.h"

// A scripted platform: records what the game asked and answers from queues.
struct FakePlatform : Platform {
    struct Message {
        std::string Text;
        MessageStyle Style;
        std::string Title;
    };
    struct Input {
        std::string Prompt;
        std::string Title;
        std::string DefaultText;
    };

    std::vector<Message> Messages;
    std::vector<Input> Inputs;
    std::deque<std::string> InputAnswers;  // empty queue: the box is cancelled
    std::vector<Message> Questions;
    std::deque<bool> QuestionAnswers;  // empty queue: "Non"
    std::vector<std::string> Sounds;
    std::vector<double> Pauses;
    std::deque<int> RandomAnswers;  // empty queue: 1
    std::vector<int> RandomCounts;
    std::vector<std::string> HelpFiles;
    int Refreshes = 0;
    int RepaintPasses = 0;
    // Goes up on each busy request and down on each release, so 0 after a run means the calls were
    // balanced; a negative value means one release too many.
    int BusyDepth = 0;
    bool Ended = false;

    double Now = 36000.0;               // 10:00:00
    double SoundSeconds = 0.0;          // clock advance per sound played
    std::function<void()> DuringPause;  // runs inside each pause, once
    std::function<void()> DuringInput;  // runs inside each input box

    void MessageBox(std::string_view text, MessageStyle style, std::string_view title) override {
        Messages.push_back({std::string(text), style, std::string(title)});
    }
    bool AskYesNo(std::string_view text, std::string_view title) override {
        // Questions share the Message type; a question carries no style of its own, so Exclamation
        // is recorded for each.
        Questions.push_back({std::string(text), MessageStyle::Exclamation, std::string(title)});
        if (QuestionAnswers.empty()) {
            return false;
        }
        const bool answer = QuestionAnswers.front();
        QuestionAnswers.pop_front();
        return answer;
    }
    std::string InputBox(std::string_view prompt, std::string_view title,
                         std::string_view defaultText) override {
        Inputs.push_back({std::string(prompt), std::string(title), std::string(defaultText)});
        // Runs after the prompt is logged but before the queue is looked at, so the hook can still
        // queue the answer to this very box.
        if (DuringInput) {
            DuringInput();
        }
        if (InputAnswers.empty()) {
            return {};
        }
        std::string answer = InputAnswers.front();
        InputAnswers.pop_front();
        return answer;
    }
    double TimeOfDay() override { return Now; }
    int RandomBetweenOneAnd(int count) override {
        RandomCounts.push_back(count);
        if (RandomAnswers.empty()) {
            return 1;
        }
        // Returned as queued, without a check against count: the test must queue values from 1 to
        // count.
        int answer = RandomAnswers.front();
        RandomAnswers.pop_front();
        return answer;
    }
    void PlaySoundSync(const std::string& fileName) override {
        Sounds.push_back(fileName);
        Now += SoundSeconds;
    }
    void Pause(double seconds) override {
        Pauses.push_back(seconds);
        // The clock moves first, so the action below already sees the time at the end of the
        // pause.
        Now += seconds;
        if (DuringPause) {
            // Taken out and cleared before it runs: a pause made inside the action does not start
            // it again, and the action may set a new DuringPause for a later pause.
            auto action = std::move(DuringPause);
            DuringPause = nullptr;
            action();
        }
    }
    void Refresh() override { ++Refreshes; }
    void ProcessPendingRepaints() override { ++RepaintPasses; }
    void SetBusyPointer(bool busy) override { BusyDepth += busy ? 1 : -1; }
    void WinHelp(const std::string& fileName, int, int) override { HelpFiles.push_back(fileName); }
    void EndProgram() override { Ended = true; }
};
