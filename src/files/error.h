#pragma once
// Every failure in the game is one of these kinds. They travel up unchanged by value
// (std::expected) and the entry point prints the kind's name.

#include <cstdint>
#include <expected>

enum class Error : uint8_t {
    // memory and command line
    OutOfMemory,
    InvalidCmdLine,
    // opening and reading files
    FileNotFound,
    AccessDenied,
    IsDir,
    NotDir,
    NameTooLong,
    BadPathName,
    NoDevice,
    FileTooBig,
    Unexpected,
    // writing files
    SystemResources,
    OperationAborted,
    BrokenPipe,
    NotOpenForWriting,
    LockViolation,
    // the level reader
    SyntaxError,
    UnexpectedEndOfInput,
    UnexpectedToken,
    UnknownField,
    DuplicateField,
    MissingField,
    InvalidEnumTag,
    InvalidCharacter,
    InvalidNumber,
    Overflow,
    // the community service's database
    DatabaseUnavailable,
    DatabaseConflict,
    DatabaseBusy,
    DatabaseFault,
    // the community service's answers
    NotFound,
    MethodNotAllowed,
    BadRequest,
    InvalidName,
    InvalidTitle,
    InvalidReplay,
    Unauthorized,
    Forbidden,
    PayloadTooLarge,
    NameTaken,
    DuplicateLevel,
    RateLimited,
    QuotaExceeded,
    ReplayDoesNotWin,
    // a proof's child process died, or was killed at its time limit
    ProofCrashed,
    ProofTimedOut,
    // talking to a server
    InvalidUrl,
    NetworkUnreachable,
    ConnectionRefused,
    NetworkTimeout,
    ConnectionLost,
    ResponseTooBig,
};

// The name printed after "error: ", e.g. "FileNotFound".
const char* error_name(Error error);

template <typename T>
using Result = std::expected<T, Error>;
