/*
 * Builds a window holding only a mirror-mode SceneWidget, laid edge to edge and starting at the
 * scene's design size. Each board the engine sends goes straight to that scene through render or
 * renderNow.
 */
#include "ui/mirror_window.h"

#include <QVBoxLayout>

MirrorWindow::MirrorWindow(const SceneWidget::FilmFactory& makeFilm, QWidget* parent)
    : QWidget(parent), scene_(new SceneWidget(SceneWidget::Mode::Mirror, makeFilm, this)) {
    setObjectName(QStringLiteral("MirrorWindow"));
    setWindowTitle(QStringLiteral("Krel"));
    // Shown beside the host's window, it never takes the keyboard from it.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scene_);
    resize(SceneWidget::designSize());
}

void MirrorWindow::render(const Board& board) {
    scene_->render(board);
}

void MirrorWindow::renderNow(const Board& board) {
    scene_->renderNow(board);
}
