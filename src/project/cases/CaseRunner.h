#pragma once

#include "form/FormModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Makes the form model of a frame by name; nullptr for an unknown name.
using FrameModelFactory = std::function<std::unique_ptr<FormModel>(
    const QString &frame, AppState &app, ClipboardPort &clipboard)>;

// What running one case gave.
struct CaseOutcome
{
    bool ok = false;
    QString error; // Japanese, naming what is wrong, when !ok
    QByteArray json; // the output document (UTF-8, no final line end), when ok
    // "手順 N：message" for each press whose "file" was not written or read
    QStringList fileFailures;
    bool stockSent = false; // some action sent a stock
    QByteArray lastStock; // the bytes of the last stock sent
    SentSheet lastSheet; // the last sheet sent
};

// Runs a case - a frame name and a list of steps a person would take - on a
// fresh form model without a window:
//   {"frame": NAME, "steps": [STEP, ...]}
//   STEP: {"set": {CONTROL: VALUE, ...}}   text for edits and editable combos,
//                                          item index for lists and radio groups;
//                                          applied in the order written
//         {"press": BUTTON, "file": PATH}  "file" for buttons that ask for a file
//         {"tab": PAGE}                    change to that tab sheet
// A "comment" member is allowed in the case and in every step.
// The frame starts with the default settings and text styles, an empty
// clipboard, and its first resize. Every step is checked against the frame
// before the first one runs; a step a person could not take (a disabled,
// hidden or read-only control, an item index out of range) stops the case.
class CaseRunner
{
public:
    // Indented for a person; OneLine for JSON Lines, one case per line.
    enum class Layout { Indented, OneLine };

    // frameNames only serve the message for an unknown frame.
    explicit CaseRunner(FrameModelFactory factory, QStringList frameNames = {});
    void setLayout(Layout layout) { m_layout = layout; }

    // Relative "file" paths are taken from the case file's folder.
    CaseOutcome runFile(const QString &path) const;
    CaseOutcome run(const QByteArray &caseJson, const QString &baseDir) const;

private:
    FrameModelFactory m_factory;
    QStringList m_frameNames;
    Layout m_layout = Layout::Indented;
};
