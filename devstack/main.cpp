// zenmark-devstack: the local stand-in for a Supabase project's HTTP API.
#include <csignal>
#include <iostream>

#include "gateway_server.h"

namespace {
// Read by the signal handler. It is set only after the server is constructed, so a signal before
// then stops nothing.
devstack::GatewayServer* runningServer = nullptr;

void stopOnSignal(int) {
    if (runningServer) runningServer->stop();
}
}  // namespace

int main(int argc, char** argv) {
    // Skips argv[0].
    const auto parsed = devstack::parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.config) {
        (parsed.failed ? std::cerr : std::cout) << parsed.message;
        // Exit code 2 for bad arguments; 0 when parsing ended with only a message to print.
        return parsed.failed ? 2 : 0;
    }
    if (parsed.config->printAnonKey) {
        std::cout << devstack::anonKeyFor(*parsed.config) << "\n";
        return 0;
    }
    // Only a notice: the server still starts with the built-in development secret.
    if (parsed.config->jwtSecret == devstack::kLocalDevelopmentJwtSecret) {
        std::cout << "Using the local development JWT secret: for this machine only.\n";
    }
    devstack::GatewayServer server(*parsed.config);
    runningServer = &server;
    std::signal(SIGTERM, stopOnSignal);
    std::signal(SIGINT, stopOnSignal);
    // Blocks until stop() runs from SIGTERM or SIGINT; false means the socket could not be bound,
    // which gives exit code 1.
    if (!server.listen()) {
        std::cerr << "cannot listen on "
                  << (parsed.config->socketPath.empty()
                          ? "127.0.0.1:" + std::to_string(parsed.config->port)
                          : parsed.config->socketPath)
                  << "\n";
        return 1;
    }
    return 0;
}
