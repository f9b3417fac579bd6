// A conversation for the host's tests: replies queued by the test, questions counted.
#pragma once

#include <deque>

#include "host/sessions/conversation.h"

// Replies are handed out in the order they were queued, one for each question.
struct ScriptedReplies : Conversation {
    std::deque<Reply> replies;
    std::vector<Question> questions;

    bool NextCommand(std::string&) override { return false; }
    Reply Answer(const Question& question) override {
        // Recorded before the queue is looked at, so a question that finds no reply is counted as
        // well.
        questions.push_back(question);
        // front() on an empty deque is undefined, so a default Reply answers instead.
        if (replies.empty()) return Reply{};
        Reply reply = replies.front();
        replies.pop_front();
        return reply;
    }
    bool Failed() const override { return false; }
    const std::string& Failure() const override { return failure; }
    bool Interactive() const override { return false; }

    // A member, because Failure() returns a reference to it.
    std::string failure;
};

inline Reply ButtonReply(int button) {
    Reply reply;
    reply.kind = Reply::Kind::Button;
    reply.button = button;
    return reply;
}

inline Reply TextReply(const std::string& text) {
    Reply reply;
    reply.kind = Reply::Kind::Text;
    reply.text = text;
    return reply;
}
