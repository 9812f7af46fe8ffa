#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The status line of the work runner for a progress event: the subject joined
// to a string-table text, with a blank or directly, by status code.
enum class WorkStatusSource { Logger, FileWork };

// nullopt for a status without a caption, which keeps the present one.
// SwitchOff: the pending start switches the logger off (status 7).
std::optional<QString> WorkStatusCaption(WorkStatusSource source, const QString& Text, int32_t Status,
                                         bool SwitchOff);

// "Found loggers:", a blank and the count.
QString SearchCountCaption(int16_t Count);

QString PleaseWaitCaption();
QString ExportingCaption();

// The subject (a logger's ID or a file's name), a blank and "is loading, please wait...".
QString LoadingCaption(const QString& subject);

// Every status line the works window shows, each subject a logger's ID: the
// window is measured against them once, as it loads.
QStringList EveryWorkStatusCaption(const QString& loggerID);
