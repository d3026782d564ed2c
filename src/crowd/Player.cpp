#include "crowd/Player.h"

#include "platform/core/GameObject.h"

namespace scurry {

void Player::Activate() {
    GetGameObject().SetActive(true);
}

void Player::FeverEnd() {
    feverOn = false;
}

void Player::Initialisation() {
    crowd.clear();
}

void Player::ReachOtherSide() {}

}  // namespace scurry
