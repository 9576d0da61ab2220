#include "app/commandline.h"
#include "app/conversion.h"
#include "app/grafgeometry.h"
#include "app/knotframe.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (CCommandLine::WantsNoWindow(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CKnotframeApp app(argc, argv);
    const CCommandLine line(CKnotframeApp::arguments());
    switch (line.action()) {
    case CCommandLine::Action::Help:
    case CCommandLine::Action::Version:
        std::fputs(line.Output().toLocal8Bit().constData(), stdout);
        return 0;
    case CCommandLine::Action::Wrong:
        std::fputs(line.Output().toLocal8Bit().constData(), stderr);
        return 2;
    case CCommandLine::Action::Convert:
        app.InitIdentity();
        return CConversion(NewGrafClientSize(DefaultFrameSize())).Run(line);
    case CCommandLine::Action::Open:
        break;
    }
    if (!app.InitInstance(line.Files()))
        return 1;
    return CKnotframeApp::exec();
}
