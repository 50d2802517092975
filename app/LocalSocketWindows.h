#pragma once

#include "audio/WindowsSystem.h"

#include <QByteArray>
#include <chrono>
#include <string>
#include <utility>

// The few calls the first start and a later one talk through on Windows: a named pipe of the
// user's session that only the user may open, and only from this machine. Every handle is
// overlapped and never inherited; a wait is a wait for the call to complete up to a deadline.
namespace local_socket {

using Deadline = std::chrono::steady_clock::time_point;

// A handle that closes when it goes: the sound code's own.
using Handle = audio::Handle;

// The pipe's name for the program of that name, this user and this session; empty where the
// user cannot be told.
std::wstring pipeName(const wchar_t* program);

// An instance of the pipe for one caller to connect to, only this user's. The first instance is
// made only where no other process holds the name; closed where it could not be made.
Handle pipeInstance(const std::wstring& name, bool first);

// Connects to the pipe, waiting for a free instance up to the deadline; closed where none is
// there, or it is not this user's.
Handle connectTo(const std::wstring& name, Deadline deadline);
// The process that listens at the other end.
unsigned long serverProcessId(const Handle& pipe);

// Writes all of bytes up to the deadline.
bool sendAll(const Handle& pipe, const QByteArray& bytes, Deadline deadline);
// Reads until size bytes are in, the other end closes or the deadline passes.
QByteArray receive(const Handle& pipe, qsizetype size, Deadline deadline);

} // namespace local_socket
