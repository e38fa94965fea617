// ShowAboutBox: the about dialog is the container's to show; the control only asks for it.
#include "control/ostrel.h"

namespace vornel {

void Ostrel::ShowAboutBox() {
    m_container.ShowAboutBox();
}

}  // namespace vornel
