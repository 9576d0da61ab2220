#include "app/knotframe.h"

int main(int argc, char* argv[])
{
    CKnotframeApp app(argc, argv);
    QStringList arguments = CKnotframeApp::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments))
        return 1;
    return CKnotframeApp::exec();
}
