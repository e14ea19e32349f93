// SPDX-License-Identifier: MIT
// Runs a program once per case, as a Windows program would start it: a command line quoted
// by Windows' rules, standard input from a pipe, standard output and error into pipes. Many
// cases in one start of Wine, which starts slowly.
//
// case_runner PROGRAM CASES RESULTS: CASES holds one case per line, its arguments and then
// its standard input, each as hexadecimal UTF-8 bytes, separated by blanks, the input last
// ("-" for none: the input is then empty); RESULTS gets one line per case: the exit code,
// the standard output and the standard error in hexadecimal ("-" when empty).
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string fromHex(const std::string& hex)
{
    std::string bytes;
    if (hex == "-")
        return bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string toHex(const std::string& bytes)
{
    if (bytes.empty())
        return "-";
    std::string hex;
    char digits[3];
    for (const unsigned char b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        hex += digits;
    }
    return hex;
}

std::wstring wide(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

// One argument quoted as CommandLineToArgvW and the C runtime read it back.
std::wstring quoted(const std::wstring& arg)
{
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

std::string readAll(HANDLE pipe)
{
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    return bytes;
}

struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
};

Pipe makePipe(bool childReads)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Pipe p;
    CreatePipe(&p.read, &p.write, &inherit, 0);
    SetHandleInformation(childReads ? p.write : p.read, HANDLE_FLAG_INHERIT, 0);
    return p;
}

std::string runCase(const std::wstring& program, const std::vector<std::string>& args, const std::string& input)
{
    std::wstring command = quoted(program);
    for (const std::string& arg : args)
        command += L" " + quoted(wide(arg));
    Pipe in = makePipe(true), out = makePipe(false), err = makePipe(false);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.read;
    startup.hStdOutput = out.write;
    startup.hStdError = err.write;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return "cannot-start - -";
    CloseHandle(in.read);
    CloseHandle(out.write);
    CloseHandle(err.write);
    std::string output, errors;
    std::thread outReader([&] { output = readAll(out.read); });
    std::thread errReader([&] { errors = readAll(err.read); });
    DWORD written = 0;
    WriteFile(in.write, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    CloseHandle(in.write);
    outReader.join();
    errReader.join();
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    CloseHandle(out.read);
    CloseHandle(err.read);
    return std::to_string(code) + " " + toHex(output) + " " + toHex(errors);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        std::fputs("usage: case_runner PROGRAM CASES RESULTS\n", stderr);
        return 2;
    }
    std::ifstream cases(argv[2]);
    std::ofstream results(argv[3], std::ios::binary);
    std::string line;
    while (std::getline(cases, line)) {
        std::istringstream fields(line);
        std::vector<std::string> items;
        for (std::string hex; fields >> hex;)
            items.push_back(fromHex(hex));
        if (items.empty())
            continue;
        const std::string input = items.back();
        items.pop_back();
        results << runCase(argv[1], items, input) << '\n';
    }
    return results ? 0 : 1;
}
