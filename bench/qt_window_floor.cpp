// What the desktop toolkit alone costs to put a window on the screen: a main
// window with one line of text (so that the fonts are looked up, as in any
// window), nothing loaded. The start-up benchmark times it as it times the
// desktop program, so that the program's own share can be told apart.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QString::fromUtf8("Costos de Construcción (ventana vacía)"));
  window.setCentralWidget(new QLabel(QString::fromUtf8("Guía Referencial de Costos de Construcción")));
  window.resize(800, 600);
  window.show();
  return application.exec();
}
