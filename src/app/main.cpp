/*
 * Parses the command line, then runs the app unless parsing yields an exit code.
 */
#include "app/AppOptions.h"
#include "app/AppShell.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto exitCode = app::ParseAppOptions(argc, argv, options)) return *exitCode;
    return app::RunApp(options);
}
