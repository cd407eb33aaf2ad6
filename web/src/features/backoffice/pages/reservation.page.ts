// 预约服务 (the day board of bookings per staff row), a page of its own.
import { ReservationBoard } from '../reservation/ReservationBoard';
import { definePage } from '../page';

export const reservationBoardPage = definePage({
  key: 'orderReservation', label: '预约服务', routes: ['/order/reservation'], titles: ['预约服务'], component: ReservationBoard,
});
