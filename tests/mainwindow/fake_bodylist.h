#pragma once
// A body list without a window: records what the refresh does to it and runs
// a click handler on every selection from code, as a drop-down list does.
#include <functional>
#include <string>
#include <vector>

#include "engine/module1.h"
#include "mainwindow/bodylists.h"

class FakeBodyList : public ui::BodyList {
public:
    explicit FakeBodyList(std::string name = {}, std::vector<std::string>* log = nullptr)
        : name_(std::move(name)), log_(log) {}

    void Clear() override {
        items.clear();
        index = -1;
        text.clear();
        if (log_) log_->push_back("refill " + name_);
    }
    void AddItem(const std::string& t) override { items.push_back(t); }
    int ListCount() const override { return static_cast<int>(items.size()); }
    std::string List(int p) const override {
        return p >= 0 && p < ListCount() ? items[static_cast<std::size_t>(p)] : std::string();
    }
    void SetListIndex(int p) override {
        index = p;
        text = List(p);
        ++clicks;
        if (log_) log_->push_back("select " + name_ + " " + std::to_string(p));
        if (click) click();
    }
    int ListIndex() const override { return index; }
    void SetText(const std::string& t) override { text = t; }
    std::string Text() const override { return text; }

    std::vector<std::string> items;
    int index = -1;
    std::string text;
    int clicks = 0;
    std::function<void()> click;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// The last body 1..objects whose name is text, or keep when none is (the way
// the windows take up a chosen name).
inline int LastBodyNamed(const std::string& text, int keep) {
    const auto& t = Module1::Bodies;
    int found = keep;
    for (int n = 1; n <= t.objects; ++n)
        if (t.objname[n] == text) found = n;
    return found;
}
