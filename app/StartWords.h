#pragma once

#include <QByteArray>

// What a later start says to the first one, and the first one's answer once its windows are in
// front, on every platform's channel between them.
inline const QByteArray raiseRequest = QByteArrayLiteral("raise\n");
inline const QByteArray raisedAnswer = QByteArrayLiteral("raised\n");
