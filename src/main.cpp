// Entry of the game: the command line, start-up, the frame loop, shutdown; failures end the program
// with their text.
#include <csignal>
#include <exception>
#include <iostream>

#include "quillon/gamemain.hpp"
#include "app/commandline.hpp"
#include "app/connect.hpp"
#include "app/startup.hpp"
#include "util/exception.hpp"

namespace {

extern "C" void onTerminate(int) { quillon::GameMain::requestStop(); }

int report(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        std::cerr << util::describe(e) << std::endl;
    } catch (...) {
        std::cerr << "unknown exception" << std::endl;
    }
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto status = app::runCommandLine(argc, argv)) return *status;

    // Installed before SDL starts, which then leaves them in place: a termination request ends the
    // loop like closing the window, so the shutdown sequence runs and the exit status is 0.
    std::signal(SIGTERM, onTerminate);
    std::signal(SIGINT, onTerminate);

    app::connectGame();
    try {
        quillon::GameMain::init();
    } catch (...) {
        return report(std::current_exception());  // nothing to shut down yet
    }
    try {
        quillon::GameMain::run();
    } catch (...) {
        quillon::GameMain::shutdown();
        return report(std::current_exception());
    }
    quillon::GameMain::shutdown();
    return app::statusAfterGame();
}
